/*
 * Converts a Word 2003 XML document into the parts of an in-memory DOCX package and reads that
 * package with the DOCX reader. PackageMaker rewrites the parsed tree in place. It walks body and
 * styles element by element, renames Word 2003 elements to their DOCX names, unwraps sections and
 * insertions, moves notes into a separate document and stores embedded pictures as media parts.
 * Relationship ids are handed out as hyperlinks, pictures, styles, numbering and notes are met.
 * Make then serializes every part and its relationships into a map from part name to content.
 */
#include "word_xml_2003_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "../base64.h"
#include "../doc_error.h"
#include "../image_info.h"
#include "../xml_text.h"
#include "docx_numbering.h"
#include "docx_package.h"
#include "docx_reader.h"
#include "ooxml_xml.h"

namespace doc {
namespace {

constexpr char kRelationshipTypes[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Every generated part root declares these prefixes, because the serialized children keep prefixed
// names such as w:p.
constexpr char kPartNamespaces[] =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:wx=\"http://schemas.microsoft.com/office/word/2003/auxHint\""
    " xmlns:aml=\"http://schemas.microsoft.com/aml/2001/core\"";

// pugixml does not resolve namespaces, so elements are matched by their literal prefixed names.
bool Is(pugi::xml_node node, const char* name) {
  return std::strcmp(node.name(), name) == 0;
}

// Moves the children of node into its place and removes it; returns the
// first child moved, or what followed node when it had none.
pugi::xml_node Unwrap(pugi::xml_node node) {
  pugi::xml_node parent = node.parent();
  pugi::xml_node first = node.first_child();
  while (pugi::xml_node child = node.first_child()) parent.insert_move_before(child, node);
  pugi::xml_node next = first ? first : node.next_sibling();
  parent.remove_child(node);
  return next;
}

// Style names that came from OpenDocument keep its escapes for spaces and
// signs: "Heading_20_1" is "Heading 1".
std::string UnescapedStyleName(const std::string& name) {
  // Example: in "Heading_20_1", "_20_" appends the character with hex code 20, and i then skips
  // the three following characters, which gives "Heading 1".
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '_' && i + 3 < name.size() && name[i + 3] == '_' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
      out += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::string Serialized(pugi::xml_node node) {
  std::ostringstream out;
  // format_raw writes no indentation or line breaks, so no whitespace text is added between
  // elements.
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// The children of node as the content of a new element named name.
std::string Part(const char* name, pugi::xml_node node) {
  // Only the children are copied; the source element's own name and attributes are replaced by
  // name and kPartNamespaces.
  std::string xml =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + name + kPartNamespaces + ">";
  for (pugi::xml_node child : node.children()) xml += Serialized(child);
  return xml + "</" + name + ">";
}

class PackageMaker {
 public:
  explicit PackageMaker(const std::string& display_name) : display_name_(display_name) {}

  std::map<std::string, std::string> Make(pugi::xml_node root);

 private:
  void Convert(pugi::xml_node parent);
  // Converts one element and returns the node to go on with.
  pugi::xml_node ConvertElement(pugi::xml_node element);
  pugi::xml_node ConvertAnnotation(pugi::xml_node annotation);
  void MoveNote(pugi::xml_node note);
  void KeepPicture(pugi::xml_node data);
  void ConvertLists(pugi::xml_node lists);
  std::string Relate(const std::string& type, const std::string& target, bool external);
  void AddCoreProperties(pugi::xml_node properties);

  std::string display_name_;
  std::map<std::string, std::string> parts_;
  std::string relationships_;
  // This counter is shared by every relationship in word/_rels/document.xml.rels and starts at
  // rId1.
  int next_relationship_ = 1;
  std::map<std::string, std::string> pictures_;  // wordml:// name -> relationship id
  pugi::xml_document notes_;                     // w:footnotes and w:endnotes gathered
  // Footnotes and endnotes share one counter, so no two notes get the same id.
  int next_note_ = 1;
};

std::string PackageMaker::Relate(const std::string& type, const std::string& target,
                                 bool external) {
  // Example: the first call returns "rId1" and appends a Relationship whose Type ends in type.
  // External targets, used for hyperlinks, get TargetMode External.
  std::string id = "rId" + std::to_string(next_relationship_++);
  relationships_ += "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipTypes + type +
                    "\" Target=\"" + XmlEscaped(target) + "\"" +
                    (external ? " TargetMode=\"External\"" : "") + "/>";
  return id;
}

void PackageMaker::Convert(pugi::xml_node parent) {
  pugi::xml_node child = parent.first_child();
  // The next node comes from ConvertElement, because the element may have been removed, unwrapped
  // or moved.
  while (child) {
    if (child.type() != pugi::node_element) {
      child = child.next_sibling();
      continue;
    }
    child = ConvertElement(child);
  }
}

pugi::xml_node PackageMaker::ConvertElement(pugi::xml_node element) {
  // This is taken before the element changes, for the cases that remove it.
  pugi::xml_node next = element.next_sibling();
  // Sections and border groups only wrap paragraphs.
  if (Is(element, "wx:sect") || Is(element, "wx:sub-section") || Is(element, "wx:pBdrGroup"))
    return Unwrap(element);
  if (Is(element, "aml:annotation")) return ConvertAnnotation(element);
  if (Is(element, "w:binData")) {
    KeepPicture(element);
    // The picture is kept under its w:name. A v:imagedata finds it only if this w:binData came
    // earlier in the walk.
    element.parent().remove_child(element);
    return next;
  }
  if (Is(element, "w:footnote") || Is(element, "w:endnote")) {
    MoveNote(element);
    return next;
  }
  if (Is(element, "w:listPr")) {
    element.set_name("w:numPr");
    if (pugi::xml_node list = element.child("w:ilfo")) list.set_name("w:numId");
  } else if (Is(element, "w:name") && Is(element.parent(), "w:style")) {
    pugi::xml_attribute name = element.attribute("w:val");
    // Assigning to the attribute handle sets its value in the tree.
    name = UnescapedStyleName(name.value()).c_str();
  } else if (Is(element, "w:vmerge")) {
    element.set_name("w:vMerge");
  } else if (Is(element, "w:hlink")) {
    element.set_name("w:hyperlink");
    std::string destination = element.attribute("w:dest").value();
    if (!destination.empty())
      element.append_attribute("r:id") = Relate("hyperlink", destination, true).c_str();
    if (pugi::xml_attribute bookmark = element.attribute("w:bookmark"))
      element.append_attribute("w:anchor") = bookmark.value();
  } else if (Is(element, "v:imagedata")) {
    auto picture = pictures_.find(element.attribute("src").value());
    if (picture != pictures_.end()) element.append_attribute("r:id") = picture->second.c_str();
  } else if (Is(element, "w:r")) {
    // A run inside a run (written by some converters) becomes the next run.
    std::vector<pugi::xml_node> inner;
    for (pugi::xml_node run : element.children("w:r")) inner.push_back(run);
    // Moving in reverse with insert_move_after keeps the inner runs in order: for inner runs A and
    // B, B is placed after the outer run, then A before B. The outer run returns its next sibling,
    // A, so the loop converts the moved runs.
    for (auto it = inner.rbegin(); it != inner.rend(); ++it)
      element.parent().insert_move_after(*it, element);
  }
  Convert(element);
  // The sibling is read after the children are converted, since conversion can move nodes out to
  // follow element.
  return element.next_sibling();
}

pugi::xml_node PackageMaker::ConvertAnnotation(pugi::xml_node annotation) {
  std::string_view type = annotation.attribute("w:type").value();
  pugi::xml_node next = annotation.next_sibling();
  if (type == "Word.Bookmark.Start") {
    annotation.set_name("w:bookmarkStart");
    // The loop calls ConvertElement on the returned node again, now as w:bookmarkStart, which only
    // has its children converted.
    return annotation;  // converted again, as a bookmark: nothing more to do
  }
  if (type == "Word.Insertion") {
    // The inserted text stands where the annotation is.
    if (pugi::xml_node content = annotation.child("aml:content")) Unwrap(content);
    // Unwrapping the content first leaves its children inside the annotation. Unwrapping the
    // annotation then puts them in its place and returns the first one for conversion.
    return Unwrap(annotation);
  }
  // Deletions, comments, formatting changes and bookmark ends are left out.
  annotation.parent().remove_child(annotation);
  return next;
}

void PackageMaker::MoveNote(pugi::xml_node note) {
  bool footnote = Is(note, "w:footnote");
  pugi::xml_node list = notes_.child(footnote ? "w:footnotes" : "w:endnotes");
  if (!list) list = notes_.append_child(footnote ? "w:footnotes" : "w:endnotes");
  std::string id = std::to_string(next_note_++);
  // A copy goes into notes_ with a fresh id, and a reference with the same id takes the note's
  // place. The original is then removed, and Convert's loop continues from the sibling taken
  // earlier.
  pugi::xml_node moved = list.append_copy(note);
  moved.append_attribute("w:id") = id.c_str();
  pugi::xml_node reference = note.parent().insert_child_before(
      footnote ? "w:footnoteReference" : "w:endnoteReference", note);
  reference.append_attribute("w:id") = id.c_str();
  note.parent().remove_child(note);
  // The copy is converted inside notes_, so runs, pictures and links in notes are renamed and
  // related like those in the body.
  Convert(moved);
}

void PackageMaker::KeepPicture(pugi::xml_node data) {
  std::optional<std::string> bytes = DecodeBase64(data.text().get());
  // Data that is not base64, or is not a recognized image, is skipped, and a v:imagedata that
  // names it gets no r:id.
  if (!bytes) return;
  ImageInfo info = InspectImage(*bytes);
  if (info.media_type.empty()) return;
  // Part names count the pictures kept so far: the first is word/media/image1 with the extension
  // for its media type.
  std::string part = "word/media/image" + std::to_string(pictures_.size() + 1) + "." +
                     ExtensionForMediaType(info.media_type);
  parts_[part] = std::move(*bytes);
  // Targets are relative to word/, so the first five characters are cut: "word/media/image1.png"
  // becomes "media/image1.png".
  pictures_[data.attribute("w:name").value()] = Relate("image", part.substr(5), false);
}

void PackageMaker::ConvertLists(pugi::xml_node lists) {
  for (pugi::xml_node definition : lists.children("w:listDef")) {
    definition.set_name("w:abstractNum");
    definition.attribute("w:listDefId").set_name("w:abstractNumId");
    for (pugi::xml_node level : definition.children("w:lvl")) {
      // Without a number format code a level counts in decimal.
      pugi::xml_node code = level.child("w:nfc");
      if (!code) code = level.append_child("w:nfc");
      code.set_name("w:numFmt");
      // A level with no w:nfc, or with one lacking w:val, reads code 0 here. The name from
      // NumberFormatOfCode then replaces the numeric code in the same attribute.
      std::string format = NumberFormatOfCode(code.attribute("w:val").as_int());
      if (!code.attribute("w:val")) code.append_attribute("w:val");
      code.attribute("w:val") = format.c_str();
      // Suffix values are lowercased, so "Tab" becomes "tab".
      if (pugi::xml_attribute suffix = level.child("w:suff").attribute("w:val")) {
        std::string value = suffix.value();
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        suffix = value.c_str();
      }
    }
  }
  // Each w:list becomes a w:num, and its w:ilst child names the abstract definition it uses.
  for (pugi::xml_node list : lists.children("w:list")) {
    list.set_name("w:num");
    list.attribute("w:ilfo").set_name("w:numId");
    if (pugi::xml_node definition = list.child("w:ilst")) definition.set_name("w:abstractNumId");
  }
}

void PackageMaker::AddCoreProperties(pugi::xml_node properties) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cp:coreProperties "
      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">";
  auto add = [&](const char* from, const char* to) {
    // A missing source element gives empty text and is left out, so core.xml may be an empty
    // coreProperties element.
    std::string value = properties.child(from).text().get();
    if (!value.empty()) xml += std::string("<") + to + ">" + XmlEscaped(value) + "</" + to + ">";
  };
  add("o:Title", "dc:title");
  add("o:Subject", "dc:subject");
  add("o:Author", "dc:creator");
  add("o:Description", "dc:description");
  add("o:Created", "dcterms:created");
  parts_["docProps/core.xml"] = xml + "</cp:coreProperties>";
}

std::map<std::string, std::string> PackageMaker::Make(pugi::xml_node root) {
  pugi::xml_node body = root.child("w:body");
  if (!body) {
    throw DocError(ExitCode::kBadInput,
                   display_name_ + ": not a Word document (the Word XML has no body)");
  }
  AddCoreProperties(root.child("o:DocumentProperties"));
  // The body is converted first, so its hyperlink and picture relationships get the lowest rId
  // numbers; styles, numbering and notes follow.
  Convert(body);
  pugi::xml_node styles = root.child("w:styles");
  // Without w:styles or w:lists the node is empty: Convert does nothing and Part writes an empty
  // root, so styles.xml and numbering.xml are always written.
  Convert(styles);
  pugi::xml_node lists = root.child("w:lists");
  ConvertLists(lists);

  // The body element itself, with its w:body tag, is serialized inside w:document.
  parts_["word/document.xml"] =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document") + kPartNamespaces + ">" +
      Serialized(body) + "</w:document>";
  parts_["word/styles.xml"] = Part("w:styles", styles);
  parts_["word/numbering.xml"] = Part("w:numbering", lists);
  Relate("styles", "styles.xml", false);
  Relate("numbering", "numbering.xml", false);
  // Notes parts and their relationships are written only for the kinds MoveNote created.
  for (const char* kind : {"footnotes", "endnotes"}) {
    pugi::xml_node notes = notes_.child((std::string("w:") + kind).c_str());
    if (!notes) continue;
    parts_[std::string("word/") + kind + ".xml"] = Part(("w:" + std::string(kind)).c_str(), notes);
    Relate(kind, std::string(kind) + ".xml", false);
  }
  const char* opening =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  parts_["word/_rels/document.xml.rels"] =
      std::string(opening) + relationships_ + "</Relationships>";
  // The package-level relationships are in a file of their own, so their rId1 and rId2 do not
  // clash with the document's.
  parts_["_rels/.rels"] =
      std::string(opening) + "<Relationship Id=\"rId1\" Type=\"" + kRelationshipTypes +
      "officeDocument\" Target=\"word/document.xml\"/><Relationship Id=\"rId2\" "
      "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
      "core-properties\" Target=\"docProps/core.xml\"/></Relationships>";
  // parts_ is moved out, so each PackageMaker makes one package.
  return std::move(parts_);
}

}  // namespace

Document ReadWordXml2003(std::string_view bytes, const std::string& display_name) {
  std::string text(bytes);
  pugi::xml_document xml;
  ParseOoxmlPart(xml, text, "w:wordDocument", display_name);
  // The parts made by the temporary PackageMaker become a DocxPackage, which the DOCX reader reads
  // like a file from disk.
  DocxPackage package(PackageMaker(display_name).Make(xml.document_element()), display_name);
  return ReadDocxPackage(package);
}

}  // namespace doc
