#include "docx_reader.h"

#include <algorithm>

#include "../image_info.h"
#include "../model_text.h"
#include "../writers/docx_writer.h"
#include "docx_body_reader.h"
#include "docx_numbering.h"
#include "docx_package.h"
#include "docx_styles.h"
#include "ooxml_xml.h"

namespace doc {
namespace {

// Moves the blocks from the index bookmark on into Document::index.
void SplitOffIndex(Document& document) {
  for (auto block = document.blocks.begin(); block != document.blocks.end(); ++block) {
    Inlines* content = nullptr;
    if (auto* p = std::get_if<Paragraph>(&block->content)) content = &p->content;
    if (auto* h = std::get_if<Heading>(&block->content)) content = &h->content;
    if (content == nullptr) continue;
    auto mark = std::find_if(content->begin(), content->end(), [](const Inline& in) {
      auto* anchor = std::get_if<Anchor>(&in.content);
      return anchor != nullptr && anchor->id == kIndexBookmark;
    });
    if (mark == content->end()) continue;
    content->erase(mark);
    auto first = content->empty() ? std::next(block) : block;
    document.index.assign(std::make_move_iterator(first),
                          std::make_move_iterator(document.blocks.end()));
    document.blocks.erase(block, document.blocks.end());
    return;
  }
}

void ReadCoreProperties(DocxPackage& package, const Relationships& package_relationships,
                        Metadata& m) {
  const Relationship* core = DocxPackage::FindByType(package_relationships, "core-properties");
  std::unique_ptr<XmlPart> part =
      package.ReadXml(core && !core->target.empty() ? core->target : "docProps/core.xml");
  if (!part) return;
  pugi::xml_node root = part->root();
  auto text = [&](const char* name) { return std::string(root.child(name).text().get()); };
  m.title = text("dc:title");
  m.subject = text("dc:subject");
  m.description = text("dc:description");
  m.language = text("dc:language");
  m.identifier = text("dc:identifier");
  m.date = text("dcterms:created");
  m.authors = SplitTrimmed(text("dc:creator"), ";");
  m.keywords = SplitTrimmed(text("cp:keywords"), ";,");
}

void ReadNotes(DocxReadState& state, const Relationships& relationships, const char* type,
               NoteKind kind) {
  const Relationship* notes = DocxPackage::FindByType(relationships, type);
  if (notes == nullptr || notes->external || notes->target.empty()) return;
  std::unique_ptr<XmlPart> part = state.package.ReadXml(notes->target);
  if (!part) return;
  DocxBodyReader reader(state, notes->target);
  const char* element = kind == NoteKind::kFootnote ? "w:footnote" : "w:endnote";
  const char* prefix = kind == NoteKind::kFootnote ? "fn" : "en";
  for (pugi::xml_node note : part->root().children(element)) {
    std::string_view note_type = note.attribute("w:type").value();
    if (!note_type.empty() && note_type != "normal") continue;  // separators
    state.document.notes.push_back(
        Note{prefix + std::string(note.attribute("w:id").value()), kind, reader.ReadBlocks(note)});
  }
}

std::string Counted(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Comments are the reviewers' notes on the text, not part of it: they stay
// out, and the reader says how many there were.
void CountComments(DocxPackage& package, const Relationships& relationships, Document& document) {
  const Relationship* comments = DocxPackage::FindByType(relationships, "comments");
  if (comments == nullptr || comments->external || comments->target.empty()) return;
  std::unique_ptr<XmlPart> part = package.ReadXml(comments->target);
  if (!part) return;
  int count = 0;
  for (pugi::xml_node comment : part->root().children("w:comment")) {
    bool has_text = comment.find_node([](pugi::xml_node n) {
      return std::string_view(n.name()) == "w:t" && *n.text().get() != '\0';
    });
    if (has_text) ++count;
  }
  if (count > 0)
    document.warnings.push_back(Counted(count, "comment") +
                                " left out (comments are not part of the text)");
}

}  // namespace

Document ReadDocxPackage(DocxPackage& package) {
  Relationships package_relationships = package.RelationshipsOf("");
  const Relationship* main = DocxPackage::FindByType(package_relationships, "officeDocument");
  std::string main_part =
      main && !main->external && !main->target.empty() ? main->target : "word/document.xml";
  std::unique_ptr<XmlPart> body_part = package.ReadXml(main_part);
  if (!body_part) package.Fail("not a Word document (the package has no " + main_part + ")");
  pugi::xml_node body = body_part->root().child("w:body");
  if (!body) package.Fail("not a Word document (" + main_part + " has no body)");

  Document document;
  ReadCoreProperties(package, package_relationships, document.metadata);
  Relationships relationships = package.RelationshipsOf(main_part);
  auto read_optional = [&](const char* type) {
    const Relationship* r = DocxPackage::FindByType(relationships, type);
    return r && !r->external && !r->target.empty() ? package.ReadXml(r->target) : nullptr;
  };
  std::unique_ptr<XmlPart> styles_part = read_optional("styles");
  std::unique_ptr<XmlPart> numbering_part = read_optional("numbering");
  DocxStyles styles(styles_part ? styles_part->root() : pugi::xml_node());
  DocxNumbering numbering(numbering_part ? numbering_part->root() : pugi::xml_node());
  if (document.metadata.language.empty()) document.metadata.language = styles.default_language();

  DocxReadState state{package, styles, numbering, document, {}, 0};
  ReadNotes(state, relationships, "footnotes", NoteKind::kFootnote);
  ReadNotes(state, relationships, "endnotes", NoteKind::kEndnote);
  CountComments(package, relationships, document);
  document.blocks = DocxBodyReader(state, main_part).ReadBlocks(body);
  if (state.pictures_left_out > 0) {
    document.warnings.push_back(Counted(state.pictures_left_out, "picture") +
                                " in a format a book cannot show (such as EMF or WMF), and "
                                "without a description, left out");
  }
  SplitOffIndex(document);

  // The package thumbnail, when there is one, serves as the cover.
  const Relationship* thumbnail = DocxPackage::FindByType(package_relationships, "thumbnail");
  if (thumbnail && !thumbnail->external && !thumbnail->target.empty()) {
    std::optional<std::string> bytes = package.ReadBytes(thumbnail->target);
    std::string media_type = bytes ? InspectImage(*bytes).media_type : "";
    if (!media_type.empty()) {
      document.images[thumbnail->target] = ImageData{media_type, std::move(*bytes)};
      document.metadata.cover_image_id = thumbnail->target;
    }
  }
  return document;
}

Document ReadDocx(const std::filesystem::path& file, const std::string& display_name) {
  DocxPackage package(file, display_name);
  return ReadDocxPackage(package);
}

Document ReadDocx(PackageBytes package, const std::string& display_name) {
  DocxPackage in_memory(package, display_name);
  return ReadDocxPackage(in_memory);
}

}  // namespace doc
