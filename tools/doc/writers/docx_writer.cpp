/*
 * Assembles a complete DOCX package from the model in memory and writes it as a zip. WriteDocx
 * drives three DocxBodyWriter instances, one for the main document and one each for footnotes and
 * endnotes, because each of those parts has its own relationships file and media. The helpers in
 * the anonymous namespace turn their output and the metadata into package XML; the archive then
 * receives content types, relationships and parts, and Close finishes it.
 */
#include "docx_writer.h"

#include <cstdio>

#include "../docx_mark.h"
#include "../image_info.h"
#include "../package/zip_writer.h"
#include "../xml_text.h"
#include "docx_body_writer.h"
#include "docx_package_parts.h"

namespace doc {
namespace {

// Every part written here starts with this declaration; the namespace set is shared by the
// document and note roots so body and note XML use the same prefixes.
constexpr char kXmlHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kWordNamespaces[] =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";
constexpr char kRelBase[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr char kMainType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.";

// Only the target is escaped; id and type go in as given, and external targets such as link
// addresses are marked TargetMode External.
std::string RelationshipsXml(const std::vector<DocxRelationship>& relationships) {
  std::string xml = std::string(kXmlHeader) +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                    "relationships\">";
  for (const DocxRelationship& r : relationships) {
    xml += "<Relationship Id=\"" + r.id + "\" Type=\"" + r.type + "\" Target=\"" +
           XmlEscaped(r.target) + "\"" + (r.external ? " TargetMode=\"External\"" : "") + "/>";
  }
  return xml + "</Relationships>";
}

// One writer serves every note of the kind, so the part's relationships and media collect in that
// writer.
std::string NotesXml(const Document& document, NoteKind kind, DocxBodyWriter& writer) {
  const char* tag = kind == NoteKind::kFootnote ? "footnote" : "endnote";
  std::string xml = std::string(kXmlHeader) + "<w:" + tag + "s" + kWordNamespaces + ">";
  // Word expects the separator notes, ids -1 and 0, before the real ones.
  xml += std::string("<w:") + tag +
         " w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:" + tag + ">";
  xml += std::string("<w:") + tag +
         " w:type=\"continuationSeparator\" "
         "w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:" +
         tag + ">";
  // A note's w:id is its position in document.notes plus one, counted over both kinds, so ids
  // never clash with the separators or across kinds: notes of kinds F, E, F give footnote ids 1
  // and 3 and endnote id 2.
  for (std::size_t i = 0; i < document.notes.size(); ++i) {
    const Note& note = document.notes[i];
    if (note.kind != kind) continue;
    xml += std::string("<w:") + tag + " w:id=\"" + std::to_string(i + 1) + "\">";
    writer.WriteNoteBody(note, xml);
    xml += std::string("</w:") + tag + ">";
  }
  return xml + "</w:" + tag + "s>";
}

std::string CoreXml(const Metadata& m) {
  std::string xml = std::string(kXmlHeader) +
                    "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/"
                    "metadata/core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                    "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  // Writes an element only for a non-empty value, so missing metadata leaves no empty elements.
  auto element = [&](const char* name, const std::string& value) {
    if (!value.empty())
      xml += std::string("<") + name + ">" + XmlEscaped(value) + "</" + name + ">";
  };
  element("dc:title", m.title);
  element("dc:subject", m.subject);
  std::string keywords;
  // Keywords, and authors below, are joined with a semicolon and space: {"a", "b"} becomes "a; b",
  // and an empty list writes nothing.
  for (const std::string& keyword : m.keywords)
    keywords += (keywords.empty() ? "" : "; ") + keyword;
  element("cp:keywords", keywords);
  std::string creators;
  for (const std::string& author : m.authors) creators += (creators.empty() ? "" : "; ") + author;
  element("dc:creator", creators);
  element("dc:description", m.description);
  element("dc:identifier", m.identifier);
  element("dc:language", m.language);
  if (!m.date.empty()) {
    xml +=
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" + XmlEscaped(m.date) + "</dcterms:created>";
  }
  return xml + "</cp:coreProperties>";
}

// A single string property whose name and value are the PDF tool's mark constants; written only
// when WriteDocx is asked for the mark.
std::string CustomXml() {
  return std::string(kXmlHeader) +
         "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "custom-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "docPropsVTypes\"><property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"2\" "
         "name=\"" +
         kPdfToolMarkProperty + "\"><vt:lpwstr>" + kPdfToolMarkValue +
         "</vt:lpwstr></property></Properties>";
}

}  // namespace

// Each byte, read as unsigned, becomes two upper-case hex digits, so any label, spaces and
// non-ASCII bytes included, yields the prefix plus hex: "iv" gives the prefix followed by 6976.
// The buffer holds two digits and snprintf's terminator.
std::string PageLabelBookmark(const std::string& label) {
  std::string name = kPageLabelBookmarkPrefix;
  for (unsigned char c : label) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", c);
    name += hex;
  }
  return name;
}

// For the main writer, body blocks are written before the index, and NumberingXml and
// relationships are read only after all blocks are in.
void WriteDocx(const Document& document, const std::filesystem::path& file,
               const std::string& display_name, bool pdf_tool_mark, bool quick_compression) {
  DocxBodyWriter body_writer(document, "image");
  std::string body = std::string(kXmlHeader) + "<w:document" + kWordNamespaces + "><w:body>";
  body_writer.WriteBlocks(document.blocks, body);
  // The index opens with an empty paragraph holding a zero-length bookmark named kIndexBookmark;
  // its id 0 lies below the body writer's next_bookmark_id_, which starts at 1.
  if (!document.index.empty()) {
    body += std::string("<w:p><w:bookmarkStart w:id=\"0\" w:name=\"") + kIndexBookmark +
            "\"/><w:bookmarkEnd w:id=\"0\"/></w:p>";
    body_writer.WriteBlocks(document.index, body);
  }
  // sectPr closes the body as its last child; page size and margins are fixed values in twentieths
  // of a point.
  body +=
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>"
      "</w:sectPr></w:body></w:document>";

  bool has_footnotes = false, has_endnotes = false;
  // The conditional yields a reference to one of the two flags, so each note sets the flag for its
  // own kind.
  for (const Note& note : document.notes) {
    (note.kind == NoteKind::kFootnote ? has_footnotes : has_endnotes) = true;
  }
  // Distinct media prefixes keep footnote and endnote images from taking the names of body images
  // under word/media, and each notes part gets its own relationship list.
  DocxBodyWriter footnote_writer(document, "footnote-image");
  DocxBodyWriter endnote_writer(document, "endnote-image");
  std::string footnotes =
      has_footnotes ? NotesXml(document, NoteKind::kFootnote, footnote_writer) : "";
  std::string endnotes = has_endnotes ? NotesXml(document, NoteKind::kEndnote, endnote_writer) : "";
  std::string numbering = body_writer.NumberingXml();

  // The body writer's relationships plus styles and whichever optional parts exist, each added one
  // named rId followed by its type.
  std::vector<DocxRelationship> relationships = body_writer.relationships();
  relationships.push_back({"rIdStyles", std::string(kRelBase) + "styles", "styles.xml", false});
  std::string overrides =
      std::string("<Override PartName=\"/word/document.xml\" ContentType=\"") + kMainType +
      "document.main+xml\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" + kMainType +
      "styles+xml\"/><Override PartName=\"/docProps/core.xml\" "
      "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>";
  // Registers an optional part under word/ in both the document relationships and the content-type
  // overrides, which must agree for a reader to find it.
  auto add_part = [&](const char* name, const char* type, const char* content_type) {
    relationships.push_back({std::string("rId") + type, std::string(kRelBase) + type, name, false});
    overrides += std::string("<Override PartName=\"/word/") + name + "\" ContentType=\"" +
                 kMainType + content_type + "+xml\"/>";
  };
  if (!numbering.empty()) add_part("numbering.xml", "numbering", "numbering");
  if (has_footnotes) add_part("footnotes.xml", "footnotes", "footnotes");
  if (has_endnotes) add_part("endnotes.xml", "endnotes", "endnotes");

  // rId1 and rId2 are always present; rId3 and rId4 are added only when custom properties or a
  // thumbnail are written.
  std::vector<DocxRelationship> root_relationships = {
      {"rId1", std::string(kRelBase) + "officeDocument", "word/document.xml", false},
      {"rId2",
       "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
       "docProps/core.xml", false}};
  if (pdf_tool_mark) {
    root_relationships.push_back(
        {"rId3", std::string(kRelBase) + "custom-properties", "docProps/custom.xml", false});
    overrides +=
        "<Override PartName=\"/docProps/custom.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.custom-properties+xml\"/>";
  }
  // The cover travels as the package thumbnail, which the DOCX reader takes back as the cover.
  std::string thumbnail_name, thumbnail_bytes;
  // A cover id with no image, or bytes InspectImage cannot identify, writes no thumbnail;
  // otherwise its extension follows the detected media type and the bytes go in unchanged.
  auto cover = document.images.find(document.metadata.cover_image_id);
  if (cover != document.images.end()) {
    std::string media_type = InspectImage(cover->second.bytes).media_type;
    if (!media_type.empty()) {
      thumbnail_name = "docProps/thumbnail." + ExtensionForMediaType(media_type);
      thumbnail_bytes = cover->second.bytes;
      root_relationships.push_back(
          {"rId4",
           "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail",
           thumbnail_name, false});
    }
  }

  // quick_compression picks the writer's quickest effort instead of its smallest output.
  ZipWriter zip(file, display_name,
                quick_compression ? ZipWriter::Effort::kQuickest : ZipWriter::Effort::kSmallest);
  zip.Add("[Content_Types].xml",
          std::string(kXmlHeader) +
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/"
              "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
              "ContentType=\"application/xml\"/><Default Extension=\"png\" "
              "ContentType=\"image/png\"/><Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>"
              "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
              "<Default Extension=\"svg\" ContentType=\"image/svg+xml\"/>" +
              overrides + "</Types>");
  zip.Add("_rels/.rels", RelationshipsXml(root_relationships));
  zip.Add("docProps/core.xml", CoreXml(document.metadata));
  if (pdf_tool_mark) zip.Add("docProps/custom.xml", CustomXml());
  // Pictures are compressed already: deflating them again only costs time.
  if (!thumbnail_name.empty())
    zip.Add(thumbnail_name, thumbnail_bytes, ZipWriter::Compression::kStore);
  zip.Add("word/document.xml", std::move(body));
  zip.Add("word/_rels/document.xml.rels", RelationshipsXml(relationships));
  zip.Add("word/styles.xml", DocxStylesXml(document.metadata.language));
  if (!numbering.empty()) zip.Add("word/numbering.xml", numbering);
  // Each notes part gets its own .rels from its writer, even when that list is empty.
  if (has_footnotes) {
    zip.Add("word/footnotes.xml", footnotes);
    zip.Add("word/_rels/footnotes.xml.rels", RelationshipsXml(footnote_writer.relationships()));
  }
  if (has_endnotes) {
    zip.Add("word/endnotes.xml", endnotes);
    zip.Add("word/_rels/endnotes.xml.rels", RelationshipsXml(endnote_writer.relationships()));
  }
  // Media from all three writers go under word/ by the names each writer chose; their prefixes
  // keep the names apart.
  for (const DocxBodyWriter* writer : {&body_writer, &footnote_writer, &endnote_writer}) {
    for (const auto& [name, bytes] : writer->media())
      zip.Add("word/" + name, bytes, ZipWriter::Compression::kStore);
  }
  zip.Close();
}

}  // namespace doc
