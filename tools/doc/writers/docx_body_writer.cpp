/*
 * Turns document model blocks into WordprocessingML body XML, appended to a caller's string.
 * WriteBlock dispatches on the kind of block to the paragraph, list, definition-list, table and
 * image writers, and runs go through WriteInlines and WriteRun. Along the way the writer collects
 * state for the rest of the package: relationships with their ids, media bytes, list numberings
 * whose positions become numIds, and counters for bookmark and drawing ids. WriteNoteBody leaves a
 * note mark that the next paragraph consumes. NumberingXml renders the numberings gathered so far,
 * so it belongs after all body writing.
 */
#include "docx_body_writer.h"

#include <algorithm>
#include <cmath>

#include "../image_info.h"
#include "../text_direction.h"
#include "../xml_text.h"
#include "docx_writer.h"
#include "omml_writer.h"

namespace doc {
namespace {

constexpr char kRelBase[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The value escaped and wrapped in double quotes, ready to follow an attribute name and '='.
std::string Attr(const std::string& value) {
  std::string quoted(1, '"');
  AppendXmlEscaped(quoted, value);
  quoted += '"';
  return quoted;
}

// `language`: the paragraph's, for every script of the run; `right_to_left`:
// the run holds right-to-left letters.
std::string RunProperties(Marks marks, bool is_link, bool is_note_ref, bool right_to_left,
                          const std::string& language) {
  // A note reference gets only its style and superscript; its marks, direction and language are
  // ignored.
  if (is_note_ref) {
    return "<w:rPr><w:rStyle w:val=\"FootnoteReference\"/><w:vertAlign "
           "w:val=\"superscript\"/></w:rPr>";
  }
  std::string p;
  // The code style takes the place of the hyperlink style for code inside a link.
  if (marks & kCode)
    p += "<w:rStyle w:val=\"VerbatimChar\"/>";
  else if (is_link)
    p += "<w:rStyle w:val=\"Hyperlink\"/>";
  if (marks & kStrong) p += "<w:b/>";
  if (marks & kEmphasis) p += "<w:i/>";
  if (marks & kSmallCaps) p += "<w:smallCaps/>";
  if (marks & kStrike) p += "<w:strike/>";
  if (marks & kUnderline) p += "<w:u w:val=\"single\"/>";
  // Superscript wins when both vertical marks are set.
  if (marks & kSuperscript)
    p += "<w:vertAlign w:val=\"superscript\"/>";
  else if (marks & kSubscript)
    p += "<w:vertAlign w:val=\"subscript\"/>";
  if (right_to_left) p += "<w:rtl/>";
  if (!language.empty()) {
    std::string tag = Attr(language);
    // The same tag fills the Latin, East Asian and complex-script slots.
    p += "<w:lang w:val=" + tag + " w:eastAsia=" + tag + " w:bidi=" + tag + "/>";
  }
  // No properties give no rPr element at all.
  return p.empty() ? p : "<w:rPr>" + p + "</w:rPr>";
}

// Text with tabs and newlines as Word's own run content.
void WriteRunText(const std::string& text, std::string& out) {
  // Splits at tabs and newlines. For example, "a\tb\n" gives text "a", a tab, text "b" and a
  // break; empty pieces are skipped. The <= bound lets a trailing separator end the loop cleanly,
  // because the piece after it is empty and find returns npos.
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\t\n", start);
    std::string piece =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) out += "<w:t xml:space=\"preserve\">" + XmlEscaped(piece) + "</w:t>";
    if (end == std::string::npos) break;
    out += text[end] == '\t' ? "<w:tab/>" : "<w:br/>";
    start = end + 1;
  }
}

const char* NumberFormat(ListStyle style) {
  switch (style) {
    case ListStyle::kBullet:
      return "bullet";
    case ListStyle::kDecimal:
      return "decimal";
    case ListStyle::kLowerAlpha:
      return "lowerLetter";
    case ListStyle::kUpperAlpha:
      return "upperLetter";
    case ListStyle::kLowerRoman:
      return "lowerRoman";
    case ListStyle::kUpperRoman:
      return "upperRoman";
  }
  // Any value outside the cases above falls back to decimal.
  return "decimal";
}

// Paragraph properties with w:bidi in its place (before any indent).
std::string WithBidi(std::string properties) {
  // For example, "<w:ind w:left=\"720\"/>" becomes "<w:bidi/><w:ind w:left=\"720\"/>". Without an
  // indent, w:bidi goes at the end.
  std::size_t indent = properties.find("<w:ind ");
  properties.insert(indent == std::string::npos ? properties.size() : indent, "<w:bidi/>");
  return properties;
}

bool HasRightToLeftLetter(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (IsRightToLeftLetter(NextCodePoint(text, pos))) return true;
  }
  return false;
}

std::string StyleProperty(const char* style_id) {
  return std::string("<w:pStyle w:val=\"") + style_id + "\"/>";
}

// 12700 EMU to a point: 450 pt gives 5715000.
long Emu(double points) {
  return std::lround(points * 12700.0);
}

}  // namespace

std::string DocxBodyWriter::RelationshipFor(const std::string& type, const std::string& target,
                                            bool external) {
  // Ids count on from rId100: the first relationship is rId100 and the next rId101.
  std::string id = "rId" + std::to_string(relationships_.size() + 100);
  relationships_.push_back({id, kRelBase + type, target, external});
  return id;
}

void DocxBodyWriter::WriteBlocks(const Blocks& blocks, std::string& out) {
  for (const Block& block : blocks) WriteBlock(block, out);
}

void DocxBodyWriter::WriteBlock(const Block& block, std::string& out) {
  const auto& c = block.content;
  if (auto* h = std::get_if<Heading>(&c)) {
    // Levels outside 1 to 6 are clamped: 0 gives Heading1 and 9 gives Heading6.
    int level = std::clamp(h->level, 1, 6);
    WriteParagraph(h->content, "<w:pStyle w:val=\"Heading" + std::to_string(level) + "\"/>", out,
                   &block);
  } else if (auto* p = std::get_if<Paragraph>(&c)) {
    WriteParagraph(p->content, "", out, &block);
  } else if (auto* q = std::get_if<BlockQuote>(&c)) {
    // Quoted paragraphs carry the Quote style; other blocks inside stay as they are.
    for (const Block& inner : q->blocks) {
      if (auto* qp = std::get_if<Paragraph>(&inner.content)) {
        WriteParagraph(qp->content, "<w:pStyle w:val=\"Quote\"/>", out, &inner);
      } else {
        WriteBlock(inner, out);
      }
    }
  } else if (auto* l = std::get_if<List>(&c)) {
    WriteList(*l, 0, out);
  } else if (auto* d = std::get_if<DefinitionList>(&c)) {
    WriteDefinitionList(*d, block, out);
  } else if (auto* t = std::get_if<Table>(&c)) {
    // The table's direction comes from its own block, stated or counted.
    WriteTable(*t, DirectionOf(block) == Direction::kRightToLeft, out);
  } else if (auto* code = std::get_if<CodeBlock>(&c)) {
    // The whole code text is one run, with its newlines as breaks and its tabs as tab elements.
    out += "<w:p><w:pPr><w:pStyle w:val=\"SourceCode\"/></w:pPr><w:r>";
    WriteRunText(code->text, out);
    out += "</w:r></w:p>";
  } else if (auto* image = std::get_if<Image>(&c)) {
    out += "<w:p>";
    WriteImage(*image, out);
    out += "</w:p>";
  } else if (std::holds_alternative<HorizontalRule>(c)) {
    out +=
        "<w:p><w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"1\" "
        "w:color=\"auto\"/></w:pBdr></w:pPr></w:p>";
  } else if (auto* page = std::get_if<PageBreak>(&c)) {
    out += "<w:p>";
    if (!page->page_label.empty()) {
      // The bookmark and anchor ids share one counter, so every bookmark id differs. The bookmark
      // is empty and only marks the place of the page label.
      std::string id = std::to_string(next_bookmark_id_++);
      out += "<w:bookmarkStart w:id=\"" + id +
             "\" w:name=" + Attr(PageLabelBookmark(page->page_label)) + "/><w:bookmarkEnd w:id=\"" +
             id + "\"/>";
    }
    out += "<w:r><w:br w:type=\"page\"/></w:r></w:p>";
  }
}

void DocxBodyWriter::WriteParagraph(const Inlines& content, const std::string& properties,
                                    std::string& out, const Block* source) {
  out += "<w:p>";
  // Without a source block, the paragraph is left to right.
  bool right_to_left = source && DirectionOf(*source) == Direction::kRightToLeft;
  std::string own = right_to_left ? WithBidi(properties) : properties;
  if (!own.empty()) out += "<w:pPr>" + own + "</w:pPr>";
  // The mark from WriteNoteBody goes at the start of the first paragraph written after it, and
  // only that paragraph gets it.
  out += pending_note_mark_;
  pending_note_mark_.clear();
  // Runs take the paragraph's language only while its inlines are written.
  run_language_ = source ? source->language : std::string();
  WriteInlines(content, out);
  run_language_.clear();
  out += "</w:p>";
}

void DocxBodyWriter::WriteInlines(const Inlines& content, std::string& out) {
  std::size_t i = 0;
  while (i < content.size()) {
    const std::string& link = content[i].link;
    std::size_t end = i;
    while (end < content.size() && content[end].link == link) ++end;
    if (!link.empty()) {
      // A "#name" link points at a bookmark inside the document; any other link gets an external
      // relationship.
      if (link[0] == '#') {
        out += "<w:hyperlink w:anchor=" + Attr(link.substr(1)) + ">";
      } else {
        // One relationship per distinct URL, reused by every later link to it.
        auto [it, added] = link_relationships_.emplace(link, "");
        if (added) it->second = RelationshipFor("hyperlink", link, true);
        out += "<w:hyperlink r:id=\"" + it->second + "\">";
      }
    }
    for (; i < end; ++i) WriteRun(content[i], out);
    if (!link.empty()) out += "</w:hyperlink>";
  }
}

void DocxBodyWriter::WriteRun(const Inline& piece, std::string& out) {
  const auto& c = piece.content;
  // An anchor becomes an empty bookmark, not a run.
  if (auto* anchor = std::get_if<Anchor>(&c)) {
    std::string id = std::to_string(next_bookmark_id_++);
    out += "<w:bookmarkStart w:id=\"" + id + "\" w:name=" + Attr(anchor->id) +
           "/><w:bookmarkEnd w:id=\"" + id + "\"/>";
    return;
  }
  if (auto* math = std::get_if<Math>(&c)) {
    // Math is written as OMML beside the runs, not inside a w:r.
    AppendOmml(*math, out);
    return;
  }
  bool is_note_ref = std::holds_alternative<NoteRef>(c);
  auto* text = std::get_if<Text>(&c);
  out += "<w:r>" + RunProperties(piece.marks, !piece.link.empty(), is_note_ref,
                                 text && HasRightToLeftLetter(text->text), run_language_);
  if (text) {
    WriteRunText(text->text, out);
  } else if (std::holds_alternative<LineBreak>(c)) {
    out += "<w:br/>";
  } else if (auto* ref = std::get_if<NoteRef>(&c)) {
    // The reference number is the note's 1-based position in document_.notes, so the third note
    // gives w:id="3". An id that isn't found leaves the run empty.
    auto note = std::find_if(document_.notes.begin(), document_.notes.end(),
                             [&](const Note& n) { return n.id == ref->note_id; });
    if (note != document_.notes.end()) {
      std::string number = std::to_string(note - document_.notes.begin() + 1);
      out += note->kind == NoteKind::kEndnote ? "<w:endnoteReference w:id=\"" + number + "\"/>"
                                              : "<w:footnoteReference w:id=\"" + number + "\"/>";
    }
  }
  out += "</w:r>";
}

void DocxBodyWriter::WriteList(const List& list, int depth, std::string& out) {
  // Each list, nested ones too, adds a numbering, and its numId is that numbering's 1-based
  // position. The level is the depth capped at 8, the last of the nine levels. An outer list gets
  // numId 1 at level 0, and a list nested in it gets numId 2 at level 1.
  numberings_.push_back({std::min(depth, 8), list.style, list.start});
  std::string properties = "<w:numPr><w:ilvl w:val=\"" + std::to_string(std::min(depth, 8)) +
                           "\"/><w:numId w:val=\"" + std::to_string(numberings_.size()) +
                           "\"/></w:numPr>";
  for (const ListItem& item : list.items) {
    bool numbered = false;
    for (const Block& block : item.blocks) {
      auto* paragraph = std::get_if<Paragraph>(&block.content);
      auto* nested = std::get_if<List>(&block.content);
      if (paragraph != nullptr) {
        // The item's first paragraph carries the number; later ones continue it.
        std::string style = numbered
                                ? "<w:ind w:left=\"" + std::to_string(720 * (depth + 1)) + "\"/>"
                                : "<w:pStyle w:val=\"ListParagraph\"/>" + properties;
        WriteParagraph(paragraph->content, style, out, &block);
        numbered = true;
      } else if (nested != nullptr) {
        WriteList(*nested, depth + 1, out);
      } else {
        WriteBlock(block, out);
      }
    }
    // An item with no blocks still gets an empty numbered paragraph, so it keeps its place in the
    // count.
    if (!numbered && item.blocks.empty()) WriteParagraph({}, properties, out, nullptr);
  }
}

// A description may hold any blocks, so it is wrapped in a content control
// that the reader knows; its paragraphs still carry the description style.
void DocxBodyWriter::WriteDefinitionList(const DefinitionList& list, const Block& source,
                                         std::string& out) {
  for (const DefinitionItem& item : list.items) {
    // The term takes its direction and language from the whole list's block.
    WriteParagraph(item.term, StyleProperty(kDefinitionTermStyle), out, &source);
    // An empty description gets no content control.
    if (item.description.empty()) continue;
    out += std::string("<w:sdt><w:sdtPr><w:tag w:val=\"") + kDescriptionTag +
           "\"/></w:sdtPr><w:sdtContent>";
    for (const Block& block : item.description) {
      if (auto* p = std::get_if<Paragraph>(&block.content)) {
        WriteParagraph(p->content, StyleProperty(kDefinitionStyle), out, &block);
      } else {
        WriteBlock(block, out);
      }
    }
    out += "</w:sdtContent></w:sdt>";
  }
}

void DocxBodyWriter::WriteTable(const Table& table, bool right_to_left, std::string& out) {
  // Rows below a cell that spans rows carry a continuing vertical merge.
  std::size_t columns = 0;
  for (const TableRow& row : table.rows) {
    std::size_t width = 0;
    for (const TableCell& cell : row.cells)
      width += static_cast<std::size_t>(std::max(1, cell.col_span));
    columns = std::max(columns, width);
  }
  // rows_left and spans are indexed by grid column: the rows that a vertical merge at a column
  // still covers, and how many columns that merge spans.
  std::vector<int> rows_left(columns + 64, 0), spans(columns + 64, 1);
  // At least one grid column, even for a table without rows.
  columns = std::max<std::size_t>(columns, 1);
  // A width of 5000 of type pct is 100 percent, since pct widths count fiftieths of a percent.
  out += std::string("<w:tbl><w:tblPr><w:tblStyle w:val=\"Table\"/>") +
         (right_to_left ? "<w:bidiVisual/>" : "") +
         "<w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblLook w:val=\"04A0\" "
         "w:firstRow=\"1\"/></w:tblPr><w:tblGrid>";
  for (std::size_t i = 0; i < columns; ++i) out += "<w:gridCol/>";
  out += "</w:tblGrid>";
  for (const TableRow& row : table.rows) {
    out += "<w:tr>";
    // Header rows are marked to repeat.
    if (row.header) out += "<w:trPr><w:tblHeader/></w:trPr>";
    std::size_t column = 0;
    // Fills each column where a merge from above is still open with a continuing cell of the same
    // span. For example, a cell at column 0 with row_span 3 sets rows_left[0] to 2, so the next
    // two rows each start with a continuing cell.
    auto continue_merges = [&] {
      while (column < rows_left.size() && rows_left[column] > 0) {
        --rows_left[column];
        std::string span = spans[column] > 1
                               ? "<w:gridSpan w:val=\"" + std::to_string(spans[column]) + "\"/>"
                               : "";
        out += "<w:tc><w:tcPr>" + span + "<w:vMerge/></w:tcPr><w:p/></w:tc>";
        column += static_cast<std::size_t>(spans[column]);
      }
    };
    for (const TableCell& cell : row.cells) {
      continue_merges();
      int span = std::max(1, cell.col_span);
      std::string properties;
      if (span > 1) properties += "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>";
      // A merge starts only at a column within the tracking vectors.
      if (cell.row_span > 1 && column < rows_left.size()) {
        properties += "<w:vMerge w:val=\"restart\"/>";
        rows_left[column] = cell.row_span - 1;
        spans[column] = span;
      }
      out += "<w:tc>";
      if (!properties.empty()) out += "<w:tcPr>" + properties + "</w:tcPr>";
      std::size_t before = out.size();
      WriteBlocks(cell.blocks, out);
      // A cell must end with a paragraph.
      if (out.size() == before || out.compare(out.size() - 6, 6, "</w:p>") != 0) out += "<w:p/>";
      out += "</w:tc>";
      column += static_cast<std::size_t>(span);
    }
    // Merges still open at the end of the row are filled after its last cell.
    continue_merges();
    out += "</w:tr>";
  }
  out += "</w:tbl>";
}

void DocxBodyWriter::WriteImage(const Image& image, std::string& out) {
  auto data = document_.images.find(image.image_id);
  // A missing id or an unrecognized format leaves media_type empty.
  ImageInfo info = data == document_.images.end() ? ImageInfo{} : InspectImage(data->second.bytes);
  if (info.media_type.empty()) {
    // Nothing a word processor can show: keep the description.
    out += "<w:r><w:t xml:space=\"preserve\">" + XmlEscaped(image.alt) + "</w:t></w:r>";
    return;
  }
  // One media part per image id, named media/<prefix><n>.<ext> with n one past the number of parts
  // so far. Later uses of the image reuse its relationship.
  auto [it, added] = image_relationships_.emplace(image.image_id, "");
  if (added) {
    std::string name = "media/" + media_prefix_ + std::to_string(media_.size() + 1) + "." +
                       ExtensionForMediaType(info.media_type);
    media_[name] = data->second.bytes;
    it->second = RelationshipFor("image", name, false);
  }
  double width = image.width_pt, height = image.height_pt;
  // A stated size is kept only when both sides are positive. Otherwise pixels become points at
  // 0.75 each, or 300 by 200 points when the pixel size is unknown. Wider than 450 points scales
  // down with the ratio kept: 1200 by 800 px gives 900 by 600 pt, then 450 by 300.
  if (width <= 0 || height <= 0) {
    // 96 pixels to the inch, at most the width of the text column.
    width = info.width_px > 0 ? info.width_px * 0.75 : 300;
    height = info.height_px > 0 ? info.height_px * 0.75 : 200;
    if (width > 450) {
      height *= 450 / width;
      width = 450;
    }
  }
  // The docPr and cNvPr of one picture share its id, and each picture takes the next id.
  std::string id = std::to_string(next_drawing_id_++);
  std::string cx = std::to_string(Emu(width)), cy = std::to_string(Emu(height));
  out += "<w:r><w:drawing><wp:inline><wp:extent cx=\"" + cx + "\" cy=\"" + cy +
         "\"/><wp:docPr id=\"" + id + "\" name=\"Picture " + id + "\" descr=" + Attr(image.alt) +
         "/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/"
         "picture\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
         id + "\" name=\"Picture " + id + "\" descr=" + Attr(image.alt) +
         "/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + it->second +
         "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" "
         "y=\"0\"/><a:ext cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
         "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

void DocxBodyWriter::WriteNoteBody(const Note& note, std::string& out) {
  bool endnote = note.kind == NoteKind::kEndnote;
  // The first paragraph written for the note consumes this mark.
  pending_note_mark_ =
      endnote ? "<w:r><w:rPr><w:rStyle w:val=\"EndnoteReference\"/></w:rPr><w:endnoteRef/></w:r>"
              : "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteRef/></w:r>";
  WriteBlocks(note.blocks, out);
  // If no paragraph took the mark, an empty paragraph carries it so that the note still has one.
  if (!pending_note_mark_.empty()) WriteParagraph({}, "", out, nullptr);
}

std::string DocxBodyWriter::NumberingXml() const {
  // No lists give an empty string.
  if (numberings_.empty()) return {};
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:numbering "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
  static const char* kBullets[] = {"\xE2\x80\xA2", "\xE2\x97\xA6", "\xE2\x96\xAA"};
  // Each numbering gets its own abstract definition, abstractNumId n+1, with all nine levels. Only
  // the level at the list's depth has its style and start; the other levels count in decimal from
  // 1.
  for (std::size_t n = 0; n < numberings_.size(); ++n) {
    const Numbering& numbering = numberings_[n];
    xml += "<w:abstractNum w:abstractNumId=\"" + std::to_string(n + 1) +
           "\"><w:multiLevelType w:val=\"hybridMultilevel\"/>";
    for (int level = 0; level < 9; ++level) {
      bool own = level == numbering.depth;
      ListStyle style = own ? numbering.style : ListStyle::kDecimal;
      // Bullets cycle through three glyphs by level, and numbers show as "%1." at level 0, "%2."
      // at level 1 and so on.
      std::string text = style == ListStyle::kBullet
                             ? kBullets[level % 3]
                             : std::string(1, '%') + std::to_string(level + 1) + '.';
      // Each level indents 720 twips more than the one above, with a 360-twip hanging indent for
      // the number.
      xml += "<w:lvl w:ilvl=\"" + std::to_string(level) + "\"><w:start w:val=\"" +
             std::to_string(own ? numbering.start : 1) + "\"/><w:numFmt w:val=\"" +
             NumberFormat(style) + "\"/><w:lvlText w:val=\"" + text +
             "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"" +
             std::to_string(720 * (level + 1)) + "\" w:hanging=\"360\"/></w:pPr></w:lvl>";
    }
    xml += "</w:abstractNum>";
  }
  // num n+1 points at abstractNum n+1, the numId that WriteList put in the paragraphs.
  for (std::size_t n = 0; n < numberings_.size(); ++n) {
    xml += "<w:num w:numId=\"" + std::to_string(n + 1) + "\"><w:abstractNumId w:val=\"" +
           std::to_string(n + 1) + "\"/></w:num>";
  }
  return xml + "</w:numbering>";
}

}  // namespace doc
