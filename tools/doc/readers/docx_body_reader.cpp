/*
 * Reads the body of a DOCX part (the main document, a table cell, a text box, a description
 * control) into the model's blocks. ReadBlocks gives each container its own Sink and list builder,
 * and ReadContainer sends paragraphs, tables, alternate-format chunks, equations and bookmarks to
 * their readers. A paragraph is read in two passes: ReadInlines, ReadRun and ReadRunContent fill a
 * Pieces with text segments, page breaks, pictures and text box blocks in document order, and
 * PlaceParagraph then turns them into headings, code, list items or plain paragraphs. Some state
 * lives across calls: bookmarks waiting for the next paragraph, the run base and language tally
 * set by the current paragraph, the field reader that spans runs, and the image caches kept in the
 * shared read state.
 */
#include "docx_body_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "../doc_error.h"
#include "../image_info.h"
#include "../model_text.h"
#include "../svg_image.h"
#include "../writers/docx_writer.h"
#include "../xml_text.h"
#include "alt_chunk.h"
#include "docx_chart.h"
#include "omml_reader.h"
#include "ooxml_xml.h"
#include "role_blocks.h"
#include "word_fields.h"

namespace doc {
namespace {

// ReadBlocks counts its own nesting; past this depth it calls the package's Fail.
constexpr int kMaxNesting = 64;  // tables in tables, text boxes in text boxes

// Compares the full prefixed name, so an element is only recognised under the exact prefix written
// here.
bool Is(pugi::xml_node node, const char* name) {
  return std::strcmp(node.name(), name) == 0;
}

// Wrappers whose content counts as if it stood in their place: content
// controls, custom XML, smart tags, tracked insertions and moves.
bool IsTransparent(pugi::xml_node node) {
  return Is(node, "w:sdt") || Is(node, "w:sdtContent") || Is(node, "w:customXml") ||
         Is(node, "w:smartTag") || Is(node, "w:ins") || Is(node, "w:moveTo") || Is(node, "w:dir") ||
         Is(node, "w:bdo");
}

// Word's table of contents control: its heading and entries, which the
// book's navigation replaces.
bool IsTableOfContentsControl(pugi::xml_node node) {
  // In pugixml, asking a missing node for a child gives another empty node, so any missing step
  // yields an empty string and the test is false.
  std::string_view gallery = node.child("w:sdtPr")
                                 .child("w:docPartObj")
                                 .child("w:docPartGallery")
                                 .attribute("w:val")
                                 .value();
  return gallery == "Table of Contents";
}

// The content control the DOCX writer puts around a definition list's
// description: read as a container, not looked through.
bool IsDescriptionControl(pugi::xml_node node) {
  return Is(node, "w:sdt") &&
         std::string_view(node.child("w:sdtPr").child("w:tag").attribute("w:val").value()) ==
             kDescriptionTag;
}

bool IsChart(pugi::xml_node node) {
  return Is(node, "c:chart") || Is(node, "cx:chart");
}

bool HoldsChart(pugi::xml_node node) {
  // find_node searches the nodes below `node` and gives an empty, false node when there is no
  // match.
  return node.find_node(IsChart);
}

bool HoldsPicture(pugi::xml_node node) {
  return node.find_node([](pugi::xml_node n) { return Is(n, "a:blip") || Is(n, "v:imagedata"); });
}

// The branch of mc:AlternateContent we read: the fallback, which uses only
// the base vocabulary, else the first choice. A chart whose fallback is no
// picture of it (only a note that it cannot be shown) is read for its data.
pugi::xml_node ChosenBranch(pugi::xml_node alternate) {
  pugi::xml_node choice = alternate.child("mc:Choice");
  pugi::xml_node fallback = alternate.child("mc:Fallback");
  // With no fallback the choice is taken, even if it is empty, in which case ForEachContent on it
  // visits nothing. A chart choice whose fallback has neither a:blip nor v:imagedata is also
  // taken; in every other case the fallback is used.
  if (!fallback || (HoldsChart(choice) && !HoldsPicture(fallback))) return choice;
  return fallback;
}

// Calls visit(child) for each child element, looking through transparent
// wrappers and alternate content, and skipping tracked deletions.
template <typename Visit>
void ForEachContent(pugi::xml_node parent, Visit&& visit) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // Deleted and moved-away text, a control's property elements and the whole table of contents
    // control are dropped with all their content.
    if (Is(child, "w:del") || Is(child, "w:moveFrom") || Is(child, "w:sdtPr") ||
        Is(child, "w:sdtEndPr") || (Is(child, "w:sdt") && IsTableOfContentsControl(child)))
      continue;
    // A description control is a w:sdt but is not opened here, so visit receives it whole and
    // ReadContainer can treat it as one definition part.
    if (IsTransparent(child) && !IsDescriptionControl(child)) {
      ForEachContent(child, visit);
    } else if (Is(child, "mc:AlternateContent")) {
      // Only one branch of the alternate content is read, so its content is never taken twice.
      ForEachContent(ChosenBranch(child), visit);
    } else {
      visit(child);
    }
  }
}

// Length in points from a VML style value ("72pt", "1in", "96px", "2.5cm").
double VmlLength(const std::string& style, const char* property) {
  // Finds the first "property:" in the style; if it is absent the length is 0. Example:
  // "width:96px;height:1in" gives 96 × 0.75 = 72 for width and 1 × 72 = 72 for height.
  std::size_t at = style.find(std::string(property) + ":");
  if (at == std::string::npos) return 0;
  const char* start = style.c_str() + at + std::strlen(property) + 1;
  char* end = nullptr;
  double value = std::strtod(start, &end);
  // The unit is the first two characters after the number. "pt", an unknown unit or no unit at all
  // leaves the number as points.
  std::string unit(end, std::min<std::size_t>(2, std::strlen(end)));
  if (unit == "in") return value * 72;
  if (unit == "px") return value * 0.75;
  if (unit == "cm") return value * 72 / 2.54;
  if (unit == "mm") return value * 72 / 25.4;
  return value;
}

// Turns each pair of hex digits into one byte, so "4142" gives "AB". An odd last digit is ignored,
// and a pair that does not start with a hex digit makes std::stoi throw.
std::string HexDecodedLabel(const std::string& hex) {
  std::string label;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    label += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return label;
}

}  // namespace

// Closes the inlines gathered so far into a Paragraph block, so a page break, picture or text box
// lands between text segments in reading order. With nothing gathered, no block is added.
void DocxBodyReader::Pieces::EndSegment() {
  if (!current.empty()) blocks.push_back(Block{Paragraph{std::move(current)}});
  // clear() leaves `current` in a known empty state after the move.
  current.clear();
}

// The part's relationships are looked up once; hyperlinks, pictures, charts and alternate-format
// chunks are all resolved through this map.
DocxBodyReader::DocxBodyReader(DocxReadState& state, const std::string& part_name)
    : state_(state),
      part_name_(part_name),
      relationships_(state.package.RelationshipsOf(part_name)) {}

// Each container gets its own list builder, so a list never continues across a cell, text box or
// control boundary; Close flushes whatever list is still open. The body is depth 1, a table cell
// in it depth 2, and so on.
Blocks DocxBodyReader::ReadBlocks(pugi::xml_node container) {
  Blocks blocks;
  if (++depth_ > kMaxNesting) state_.package.Fail("tables or text boxes are nested too deeply");
  Sink sink{blocks, DocxListBuilder(state_.numbering)};
  ReadContainer(container, sink);
  sink.lists.Close(blocks);
  --depth_;
  return blocks;
}

void DocxBodyReader::ReadContainer(pugi::xml_node container, Sink& sink) {
  // Tables, chunks and equations close any open list and reset last_role, so a definition part
  // read after them does not join one read before.
  ForEachContent(container, [&](pugi::xml_node child) {
    if (Is(child, "w:p")) {
      ReadParagraph(child, sink);
    } else if (Is(child, "w:tbl")) {
      sink.lists.Close(sink.out);
      sink.last_role = ParagraphRole::kBody;
      ReadTable(child, sink);
    } else if (Is(child, "w:altChunk")) {
      sink.lists.Close(sink.out);
      sink.last_role = ParagraphRole::kBody;
      for (Block& block : ReadAltChunk(child)) sink.out.push_back(std::move(block));
    } else if (IsDescriptionControl(child)) {
      // The control's content is read as a container of its own (one nesting level deeper, with
      // its own lists) and placed as one definition.
      PlaceDefinitionPart(ParagraphRole::kDefinition, ReadBlocks(child.child("w:sdtContent")),
                          sink);
    } else if (Is(child, "w:bookmarkStart")) {
      // A bookmark between paragraphs waits in pending_anchors_ until the next paragraph puts it
      // at its start. Empty names and "_GoBack" are skipped.
      std::string name = child.attribute("w:name").value();
      if (!name.empty() && name != "_GoBack")
        pending_anchors_.push_back(Inline{Anchor{name}, 0, {}});
    } else if (Is(child, "m:oMathPara") || Is(child, "m:oMath")) {
      // An equation between paragraphs is a paragraph of its own.
      Inlines content;
      for (Math& equation : ReadOmml(child)) content.push_back(Inline{std::move(equation), 0, {}});
      // An equation that yields nothing adds no block and leaves any open list open.
      if (content.empty()) return;
      sink.lists.Close(sink.out);
      sink.last_role = ParagraphRole::kBody;
      sink.out.push_back(Block{Paragraph{std::move(content)}});
    }
  });
}

DocxBodyReader::ParagraphShape DocxBodyReader::ShapeOf(pugi::xml_node properties,
                                                       const ParagraphStyleInfo& style) const {
  // The shape starts from the style's values, and the paragraph's direct properties override them.
  ParagraphShape shape{style.role, style.heading_level, style.numbering, style.right_to_left};
  if (pugi::xml_node bidi = properties.child("w:bidi")) shape.right_to_left = OnOff(bidi, true);
  if (pugi::xml_node outline = properties.child("w:outlineLvl")) {
    // Outline levels 0 to 5 make headings 1 to 6; for example w:val 2 gives a level 3 heading. A
    // missing value reads as 9, and 6 or more turns a style heading back into body text. A
    // negative value gives a level below 1, which PlaceParagraph clamps to 1.
    int value = outline.attribute("w:val").as_int(9);
    if (value < 6) {
      shape.role = ParagraphRole::kHeading;
      shape.level = value + 1;
    } else if (shape.role == ParagraphRole::kHeading) {
      shape.role = ParagraphRole::kBody;
    }
  }
  // The direct w:numPr is passed to LayNumbering together with the numbering the style gave.
  LayNumbering(properties.child("w:numPr"), shape.numbering);
  return shape;
}

void DocxBodyReader::ReadParagraph(pugi::xml_node paragraph, Sink& sink) {
  pugi::xml_node properties = paragraph.child("w:pPr");
  // A paragraph with no w:pStyle asks the style table for the empty name.
  const ParagraphStyleInfo& style =
      state_.styles.Paragraph(properties.child("w:pStyle").attribute("w:val").value());
  ParagraphShape shape = ShapeOf(properties, style);
  // A heading's own look (large, bold) is not emphasis; direct formatting in it is.
  bool is_heading = shape.role == ParagraphRole::kHeading || shape.role == ParagraphRole::kTitle;
  // Nor is a definition term's.
  bool own_look = is_heading || shape.role == ParagraphRole::kDefinitionTerm;
  // Headings and definition terms start their runs from the document defaults, so only formatting
  // added directly to a run becomes marks.
  run_base_ = own_look ? state_.styles.defaults() : style.run;
  run_languages_ = style.languages;
  Pieces pieces;
  pieces.text_boxes_after = is_heading;
  // Bookmarks held back from between paragraphs or from blank paragraphs open this one. The
  // clear() makes the moved-from vector empty before new anchors collect there.
  pieces.current = std::move(pending_anchors_);
  pending_anchors_.clear();
  // Text boxes read their own paragraphs on the way.
  LanguageTally tally;
  // Text boxes met inside this paragraph call ReadParagraph again, which installs its own tally
  // and run languages. Both are swapped back afterwards so the outer paragraph's language count
  // and base languages hold again.
  LanguageTally* outer_tally = std::exchange(tally_, &tally);
  RunLanguages outer_languages = run_languages_;
  ReadInlines(paragraph, "", pieces);
  tally_ = outer_tally;
  run_languages_ = outer_languages;
  // The paragraph's main language comes from every run counted while its tally was installed;
  // EndSegment then closes the last open text segment.
  pieces.language = tally.Main();
  pieces.EndSegment();
  PlaceParagraph(properties, shape, pieces, sink);
}

void DocxBodyReader::PlaceParagraph(pugi::xml_node properties, const ParagraphShape& shape,
                                    Pieces& pieces, Sink& sink) {
  ParagraphRole role = shape.role;
  int level = shape.level;
  const std::optional<NumberingReference>& numbering = shape.numbering;
  bool is_heading = role == ParagraphRole::kHeading || role == ParagraphRole::kTitle;
  // Numbering counts only when its num_id is nonzero and the numbering part defines it; otherwise
  // the paragraph is placed by role alone.
  bool numbered =
      numbering && numbering->num_id != 0 && state_.numbering.Defines(numbering->num_id);
  bool is_list = numbered && !is_heading;
  // A numbered heading shows its number as part of its text ("2.3 Results").
  std::string heading_number = numbered && is_heading
                                   ? state_.numbering.NextLabel(numbering->num_id, numbering->level)
                                   : std::string();

  // Turn text segments into blocks of the paragraph's role.
  Blocks blocks;
  bool has_text = false;
  // Text box blocks pass through unchanged and count as text. Other non-paragraph pieces such as
  // page breaks and pictures pass through without counting, so a paragraph holding only a picture
  // is never made a list item.
  for (std::size_t i = 0; i < pieces.blocks.size(); ++i) {
    Block& block = pieces.blocks[i];
    if (pieces.text_box_blocks.count(i)) {
      blocks.push_back(std::move(block));
      has_text = true;
      continue;
    }
    auto* p = std::get_if<Paragraph>(&block.content);
    if (p == nullptr) {
      blocks.push_back(std::move(block));
      continue;
    }
    if (role == ParagraphRole::kCode) {
      // In a code paragraph each text segment becomes its own CodeBlock, with "\n" handed to
      // PlainText as the line-break text.
      blocks.push_back(Block{CodeBlock{PlainText(p->content, "\n")}});
      has_text = true;
      continue;
    }
    // Blank segments are dropped, but their bookmarks go back to pending_anchors_ and open the
    // next paragraph read.
    if (IsBlank(p->content)) {
      // Spacing paragraphs carry nothing; a bookmark in one moves on.
      for (Inline& piece : p->content) {
        if (std::holds_alternative<Anchor>(piece.content))
          pending_anchors_.push_back(std::move(piece));
      }
      continue;
    }
    has_text = true;
    if (is_heading) {
      // The number is put in front of the first non-blank segment only, then cleared so later
      // segments of the same paragraph do not repeat it.
      if (!heading_number.empty()) {
        p->content.insert(p->content.begin(), MakeText(std::move(heading_number)));
        heading_number.clear();
      }
      // The first title paragraph also becomes the document's title when the metadata has none
      // yet.
      if (role == ParagraphRole::kTitle && state_.document.metadata.title.empty()) {
        state_.document.metadata.title = CollapseSpaces(PlainText(p->content));
      }
      // A title is always level 1, and other heading levels are clamped to 1 to 6, so a style
      // heading level 9 is written as level 6.
      blocks.push_back(Block{Heading{role == ParagraphRole::kTitle ? 1 : std::clamp(level, 1, 6),
                                     std::move(p->content)}});
    } else {
      blocks.push_back(std::move(block));
    }
  }
  // An empty code paragraph still yields an empty code block, so a blank line inside code is kept.
  if (role == ParagraphRole::kCode && blocks.empty()) blocks.push_back(Block{CodeBlock{}});
  // Only paragraphs and headings receive the segment language and direction; the direction is set
  // only when it is still automatic and the shape states one.
  for (Block& block : blocks) {
    if (!std::holds_alternative<Paragraph>(block.content) &&
        !std::holds_alternative<Heading>(block.content))
      continue;
    // A block states its language only where it differs from the document's.
    if (block.language.empty() && pieces.language != state_.document.metadata.language)
      block.language = pieces.language;
    if (block.direction == Direction::kAuto && shape.right_to_left)
      block.direction = *shape.right_to_left ? Direction::kRightToLeft : Direction::kLeftToRight;
  }
  // A page label read from a bookmark goes on the first page break among this paragraph's blocks;
  // with no break, a labelled break is put before them.
  if (!pieces.page_label.empty()) {
    // The label belongs to the paragraph's page break, or starts a page of its own.
    auto page = std::find_if(blocks.begin(), blocks.end(), [](const Block& b) {
      return std::holds_alternative<PageBreak>(b.content);
    });
    if (page != blocks.end()) {
      std::get<PageBreak>(page->content).page_label = pieces.page_label;
    } else {
      blocks.insert(blocks.begin(), Block{PageBreak{pieces.page_label}});
    }
  }
  // A bottom border is read as a horizontal rule only when the paragraph produced no blocks at
  // all, not even a picture.
  if (pugi::xml_node bottom = properties.child("w:pBdr").child("w:bottom");
      bottom && !has_text && blocks.empty() && OnOff(bottom, true)) {
    blocks.push_back(Block{HorizontalRule{}});
  }

  // A numbered paragraph becomes a list item only when it has text and is not a heading; a blank
  // numbered paragraph is placed by its role.
  if (is_list && has_text) {
    sink.last_role = ParagraphRole::kBody;
    sink.lists.AddItem(numbering->num_id, numbering->level, std::move(blocks), sink.out);
  } else {
    PlaceByRole(role, std::move(blocks), sink);
  }
  // Blocks held back for after the paragraph, such as a heading's text boxes, are placed last.
  PlaceAfterParagraph(std::move(pieces.after), sink);
}

void DocxBodyReader::PlaceDefinitionPart(ParagraphRole role, Blocks blocks, Sink& sink) {
  // Open lists are closed first so the definition does not land inside a list item.
  sink.lists.Close(sink.out);
  doc::PlaceDefinitionPart(role, std::move(blocks), sink.last_role, sink.out);
}

void DocxBodyReader::ReadTable(pugi::xml_node table_node, Sink& sink) {
  Table table;
  // Header rows are marked as such, or the table's look asks for a first-row header.
  pugi::xml_node look = table_node.child("w:tblPr").child("w:tblLook");
  // When w:firstRow is missing, the older hex w:val is tested for bit 0x20; "04A0" gives 0x4A0,
  // which has that bit, so the first row is a header.
  std::string_view first_row = look.attribute("w:firstRow").value();
  bool first_row_look =
      first_row == "1" || first_row == "true" || first_row == "on" ||
      (first_row.empty() && (std::strtoul(look.attribute("w:val").value(), nullptr, 16) & 0x20));
  // Header rows must form an unbroken run from the top; the first non-header row ends it for good.
  bool header_allowed = true;
  // Vertical merges are tracked by grid column. A restarting cell records where it stands; a
  // continuing cell in the same column adds 1 to that cell's row_span and adds no cell. For
  // example, a restart at column 1 of row 0 and a continuation at column 1 of row 1 give one cell
  // with row_span 2.
  std::map<int, std::pair<std::size_t, std::size_t>> merge_origin;  // grid column -> row, cell
  ForEachContent(table_node, [&](pugi::xml_node row_node) {
    if (!Is(row_node, "w:tr")) return;
    pugi::xml_node row_properties = row_node.child("w:trPr");
    // A row whose insertion is tracked as deleted is left out of the table.
    if (row_properties.child("w:del")) return;
    TableRow row;
    row.header = header_allowed && (OnOff(row_properties.child("w:tblHeader"), false) ||
                                    (first_row_look && table.rows.empty()));
    header_allowed = row.header;
    // Column counting starts after the grid columns the row skips and advances by each cell's
    // span.
    int column = row_properties.child("w:gridBefore").attribute("w:val").as_int(0);
    ForEachContent(row_node, [&](pugi::xml_node cell_node) {
      if (!Is(cell_node, "w:tc")) return;
      pugi::xml_node cell_properties = cell_node.child("w:tcPr");
      int span =
          std::clamp(cell_properties.child("w:gridSpan").attribute("w:val").as_int(1), 1, 1000);
      pugi::xml_node merge = cell_properties.child("w:vMerge");
      std::string_view merge_value = merge.attribute("w:val").value();
      // A continuation with no recorded origin in its column is read as an ordinary cell.
      if (merge && merge_value != "restart") {
        auto origin = merge_origin.find(column);
        if (origin != merge_origin.end()) {
          ++table.rows[origin->second.first].cells[origin->second.second].row_span;
          column += span;
          return;
        }
      }
      TableCell cell;
      cell.col_span = span;
      cell.blocks = ReadBlocks(cell_node);
      if (merge && merge_value == "restart") {
        // table.rows.size() is the index this row will have, since the row is pushed only after
        // all its cells are read.
        merge_origin[column] = {table.rows.size(), row.cells.size()};
      } else {
        // Any cell that does not restart a merge ends the merge recorded at its column.
        merge_origin.erase(column);
      }
      row.cells.push_back(std::move(cell));
      column += span;
    });
    table.rows.push_back(std::move(row));
  });
  // A one-row table is not a header above nothing.
  if (table.rows.size() == 1) table.rows[0].header = false;
  // A table with no rows left gives no block.
  if (table.rows.empty()) return;
  Block& block = sink.out.emplace_back(Block{std::move(table)});
  // A table laid out right to left: its first column stands on the right.
  if (pugi::xml_node bidi = table_node.child("w:tblPr").child("w:bidiVisual"); OnOff(bidi, false))
    block.direction = Direction::kRightToLeft;
}

void DocxBodyReader::ReadInlines(pugi::xml_node parent, const std::string& link, Pieces& pieces) {
  ForEachContent(parent, [&](pugi::xml_node child) {
    if (Is(child, "w:r")) {
      ReadRun(child, link, pieces);
    } else if (Is(child, "w:hyperlink")) {
      std::string target = LinkFromRelationship(child.attribute("r:id").value());
      std::string anchor = child.attribute("w:anchor").value();
      if (!anchor.empty()) target = target.empty() ? "#" + anchor : target + "#" + anchor;
      ReadInlines(child, target.empty() ? link : target, pieces);
    } else if (Is(child, "w:fldSimple")) {
      // A simple table of contents field is dropped together with its shown result.
      if (IsTableOfContentsField(child.attribute("w:instr").value())) return;
      std::string target = HyperlinkFieldTarget(child.attribute("w:instr").value());
      ReadInlines(child, target.empty() ? link : target, pieces);
    } else if (Is(child, "w:bookmarkStart")) {
      std::string name = child.attribute("w:name").value();
      // A bookmark whose name starts with the page label prefix carries a label in hex, decoded
      // into pieces.page_label rather than kept as an anchor.
      if (name.rfind(kPageLabelBookmarkPrefix, 0) == 0) {
        pieces.page_label = HexDecodedLabel(name.substr(std::strlen(kPageLabelBookmarkPrefix)));
      } else if (!name.empty() && name != "_GoBack") {
        pieces.current.push_back(Inline{Anchor{name}, 0, {}});
      }
    } else if (Is(child, "m:oMathPara") || Is(child, "m:oMath")) {
      for (Math& equation : ReadOmml(child))
        pieces.current.push_back(Inline{std::move(equation), 0, link});
    } else if (Is(child, "w:ruby")) {
      // Only the base text of ruby is read; the annotation is left out.
      ReadInlines(child.child("w:rubyBase"), link, pieces);
    }
  });
}

std::string DocxBodyReader::LinkFromRelationship(const std::string& id) const {
  if (id.empty()) return {};
  auto it = relationships_.find(id);
  // Only hyperlink relationships that point outside the package give a link; missing ids and
  // internal targets give an empty one.
  if (it == relationships_.end() || it->second.type != "hyperlink") return {};
  return it->second.external ? it->second.target : std::string();
}

void DocxBodyReader::ReadRun(pugi::xml_node run, const std::string& link, Pieces& pieces) {
  pugi::xml_node properties = run.child("w:rPr");
  std::string character_style = properties.child("w:rStyle").attribute("w:val").value();
  // Formatting is layered from the paragraph's run base, then the character style, then the run's
  // own properties.
  RunFormat format = run_base_.Overlaid(state_.styles.Character(character_style))
                         .Overlaid(RunFormat::FromProperties(properties));
  // A hidden run is dropped whole, including any field characters it holds.
  if (format.hidden.value_or(false)) return;
  // tally_ is null outside ReadParagraph; inside, each run is counted under its resolved
  // languages.
  if (tally_) {
    tally_->AddRun(run, run_languages_.Overlaid(state_.styles.CharacterLanguages(character_style))
                            .Overlaid(RunLanguages::FromProperties(properties)));
  }
  Marks marks = format.ToMarks();
  if (state_.styles.IsCodeCharacterStyle(character_style)) marks |= kCode;
  ReadRunContent(run, marks, link, pieces);
}

void DocxBodyReader::AddText(const std::string& text, Marks marks, const std::string& link,
                             Pieces& pieces) {
  AppendText(pieces.current, text, marks, link);
}

// fields_ keeps its state across runs and paragraphs: text between begin and separate is the
// instruction, and text after separate is the result until end.
void DocxBodyReader::ReadRunContent(pugi::xml_node parent, Marks marks,
                                    const std::string& outer_link, Pieces& pieces) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (Is(child, "w:fldChar")) {
      std::string_view type = child.attribute("w:fldCharType").value();
      if (type == "begin") {
        fields_.Begin();
      } else if (type == "separate") {
        fields_.Separate();
      } else if (type == "end") {
        fields_.End();
      }
      continue;
    }
    if (Is(child, "w:instrText")) {
      fields_.AddToInstruction(child.text().get());
      continue;
    }
    // Instruction text and the results of dropped fields produce no content; the result of a
    // hyperlink field takes the field's link in place of the enclosing one.
    if (fields_.InInstruction() || fields_.InDroppedResult()) continue;
    const std::string& field_link = fields_.Link();
    const std::string& link = field_link.empty() ? outer_link : field_link;
    if (Is(child, "w:t")) {
      // Line ends inside w:t are white space to a word processor, not breaks.
      std::string text = child.text().get();
      std::replace(text.begin(), text.end(), '\n', ' ');
      std::replace(text.begin(), text.end(), '\r', ' ');
      AddText(text, marks, link, pieces);
    } else if (Is(child, "w:tab") || Is(child, "w:ptab")) {
      AddText("\t", marks, link, pieces);
    } else if (Is(child, "w:br")) {
      std::string_view type = child.attribute("w:type").value();
      if (type == "page") {
        pieces.EndSegment();
        pieces.blocks.push_back(Block{PageBreak{}});
      } else if (type == "column") {
        AddText(" ", marks, link, pieces);
      } else {
        pieces.current.push_back(Inline{LineBreak{}, marks, link});
      }
    } else if (Is(child, "w:cr")) {
      pieces.current.push_back(Inline{LineBreak{}, marks, link});
    } else if (Is(child, "w:noBreakHyphen")) {
      // U+2011, the non-breaking hyphen, in UTF-8.
      AddText("\xE2\x80\x91", marks, link, pieces);
    } else if (Is(child, "w:softHyphen")) {
      // U+00AD, the soft hyphen, in UTF-8.
      AddText("\xC2\xAD", marks, link, pieces);
    } else if (Is(child, "w:sym")) {
      // The code is read as hex: "2192" gives U+2192 and is added, "F0E0" is dropped, and codes
      // below 0x20 are dropped too.
      unsigned long code = std::strtoul(child.attribute("w:char").value(), nullptr, 16);
      // Codes from F000 are glyphs of a symbol font, not characters.
      if (code >= 0x20 && code < 0xF000) {
        std::string text;
        AppendUtf8(text, static_cast<char32_t>(code));
        AddText(text, marks, link, pieces);
      }
    } else if (Is(child, "w:footnoteReference") || Is(child, "w:endnoteReference")) {
      // Footnote and endnote ids are prefixed so that notes with the same number in the two parts
      // stay apart.
      std::string id = (Is(child, "w:footnoteReference") ? "fn" : "en") +
                       std::string(child.attribute("w:id").value());
      pieces.current.push_back(Inline{NoteRef{id}, 0, link});
    } else if (Is(child, "w:drawing")) {
      ReadDrawing(child, pieces);
    } else if (Is(child, "w:pict") || Is(child, "w:object")) {
      ReadVml(child, pieces);
    } else if (Is(child, "mc:AlternateContent")) {
      // The chosen branch is read with the enclosing link; a field link is looked up again inside
      // it.
      ReadRunContent(ChosenBranch(child), marks, outer_link, pieces);
    }
  }
}

void DocxBodyReader::ReadDrawing(pugi::xml_node drawing, Pieces& pieces) {
  for (pugi::xml_node frame : drawing.children()) {
    if (!Is(frame, "wp:inline") && !Is(frame, "wp:anchor")) continue;
    pugi::xml_node properties = frame.child("wp:docPr");
    std::string alt = properties.attribute("descr").value();
    if (alt.empty()) alt = properties.attribute("title").value();
    pugi::xml_node extent = frame.child("wp:extent");
    // Extents are in EMUs, 12700 to a point, so cx 914400 gives 72 points.
    double width = extent.attribute("cx").as_double() / 12700.0;
    double height = extent.attribute("cy").as_double() / 12700.0;
    pugi::xml_node blip = frame.find_node([](pugi::xml_node n) { return Is(n, "a:blip"); });
    pugi::xml_node chart = frame.find_node(IsChart);
    // A chart is read for its data only when the frame has no picture; a chart that yields no
    // blocks falls through to the picture or description cases.
    Blocks chart_blocks = blip || !chart ? Blocks() : ReadChart(chart, alt);
    if (!chart_blocks.empty()) {
      pieces.EndSegment();
      for (Block& block : chart_blocks) pieces.blocks.push_back(std::move(block));
    } else if (blip) {
      // Word keeps an SVG picture in an extension of the blip, whose own image
      // is the fallback for programs without SVG.
      pugi::xml_node svg =
          blip.find_node([](pugi::xml_node n) { return LocalName(n.name()) == "svgBlip"; });
      // The SVG extension is tried first, then the embedded fallback picture, then a linked
      // picture, whose external target PartNamed turns away. Only after that is the SVG tried as a
      // self-contained copy.
      std::string id = ImageIdFor(svg.attribute("r:embed").value());
      if (id.empty()) id = ImageIdFor(blip.attribute("r:embed").value());
      if (id.empty()) id = ImageIdFor(blip.attribute("r:link").value());
      if (id.empty()) id = CleanedSvgIdFor(svg.attribute("r:embed").value());
      if (id.empty()) id = CleanedSvgIdFor(blip.attribute("r:embed").value());
      AddImage(id, alt, width, height, pieces);
    } else if (!alt.empty() &&
               !frame.find_node([](pugi::xml_node n) { return Is(n, "w:txbxContent"); })) {
      // A chart or shape we cannot draw: its description stands in.
      AddImage("", alt, 0, 0, pieces);
    }
    // Text boxes are read for every frame, whichever case produced a picture.
    ReadTextBoxes(frame, pieces);
  }
}

void DocxBodyReader::ReadVml(pugi::xml_node picture, Pieces& pieces) {
  for (pugi::xml_node shape : picture.children()) {
    if (std::string_view(shape.attribute("o:hr").value()) == "t") {
      // Word's horizontal line is a VML rectangle.
      pieces.EndSegment();
      pieces.blocks.push_back(Block{HorizontalRule{}});
      continue;
    }
    pugi::xml_node image = shape.find_node([](pugi::xml_node n) { return Is(n, "v:imagedata"); });
    // v:imagedata may be the child itself rather than something inside it.
    if (Is(shape, "v:imagedata")) image = shape;
    if (!image) continue;
    std::string alt = shape.attribute("alt").value();
    if (alt.empty()) alt = image.attribute("o:title").value();
    std::string style = shape.attribute("style").value();
    std::string id = ImageIdFor(image.attribute("r:id").value());
    // As with DrawingML, the picture is first read as it stands, and only then as a self-contained
    // SVG.
    if (id.empty()) id = CleanedSvgIdFor(image.attribute("r:id").value());
    AddImage(id, alt, VmlLength(style, "width"), VmlLength(style, "height"), pieces);
  }
  ReadTextBoxes(picture, pieces);
}

void DocxBodyReader::ReadTextBoxes(pugi::xml_node shape, Pieces& pieces) {
  for (pugi::xpath_node box : shape.select_nodes(".//w:txbxContent")) {
    // Boxes inside boxes are read with their container.
    pugi::xml_node outer = box.node().parent();
    bool nested = false;
    for (; outer && outer != shape; outer = outer.parent()) {
      if (Is(outer, "w:txbxContent")) nested = true;
    }
    if (nested) continue;
    Blocks content = ReadBlocks(box.node());
    // For headings the box content is held in pieces.after and placed after the heading instead of
    // splitting it.
    if (pieces.text_boxes_after) {
      for (Block& block : content) pieces.after.push_back(std::move(block));
      continue;
    }
    pieces.EndSegment();
    for (Block& block : content) {
      // The indices let PlaceParagraph pass these blocks through as they are rather than recasting
      // them in the paragraph's role.
      pieces.text_box_blocks.insert(pieces.blocks.size());
      pieces.blocks.push_back(std::move(block));
    }
  }
}

Blocks DocxBodyReader::ReadAltChunk(pugi::xml_node chunk) {
  std::string part = PartNamed(chunk.attribute("r:id").value());
  std::optional<std::string> bytes = part.empty() ? std::nullopt : state_.package.ReadBytes(part);
  // A chunk whose part cannot be found or read adds nothing and gives no warning.
  if (!bytes) return {};
  std::string unread_format;
  Blocks blocks = AltChunkBlocks(*bytes, unread_format);
  // A chunk in a format that is not read gives no blocks and a warning naming the part and its
  // format.
  if (!unread_format.empty()) {
    state_.document.warnings.push_back("the imported part " + part + " is in " + unread_format +
                                       ", which is not read inside a DOCX document; left out");
  }
  return blocks;
}

Blocks DocxBodyReader::ReadChart(pugi::xml_node chart, const std::string& alt) {
  std::string name = PartNamed(chart.attribute("r:id").value());
  std::unique_ptr<XmlPart> part = name.empty() ? nullptr : state_.package.ReadXml(name);
  return part ? ChartAsTable(part->root(), alt) : Blocks();
}

std::string DocxBodyReader::CleanedSvgIdFor(const std::string& relationship_id) {
  std::string part = PartNamed(relationship_id);
  if (part.empty()) return {};
  // The converted SVG is stored under the part name plus this suffix, so a later request finds it.
  // A failed conversion is not recorded and is tried again each time.
  std::string id = part + "#self-contained";
  if (state_.document.images.count(id)) return id;
  std::optional<std::string> bytes = state_.package.ReadBytes(part);
  // An oversized file gives an empty id here rather than calling Fail as ImageIdFor does.
  if (!bytes || !ImageTooLarge(*bytes, InspectImage(*bytes)).empty()) return {};
  std::optional<std::string> svg = SelfContainedSvgOf(*bytes);
  if (!svg) return {};
  state_.document.images[id] = ImageData{"image/svg+xml", std::move(*svg)};
  return id;
}

std::string DocxBodyReader::PartNamed(const std::string& relationship_id) const {
  auto relationship = relationships_.find(relationship_id);
  // External targets are never fetched; a missing or escaping target is missing.
  if (relationship == relationships_.end() || relationship->second.external) return {};
  return relationship->second.target;
}

// The answer is cached per part in state_.image_ids, an empty one included, so each part is read
// and checked at most once.
std::string DocxBodyReader::ImageIdFor(const std::string& relationship_id) {
  std::string part = PartNamed(relationship_id);
  if (part.empty()) return {};
  auto known = state_.image_ids.find(part);
  if (known != state_.image_ids.end()) return known->second;
  std::optional<std::string> bytes = state_.package.ReadBytes(part);
  std::string id;
  if (bytes) {
    ImageInfo info = InspectImage(*bytes);
    std::string too_large = ImageTooLarge(*bytes, info);
    // An image over the size limits makes the package Fail.
    if (!too_large.empty())
      state_.package.Fail("the image " + part + " is too large (" + too_large + ")");
    // Bytes that InspectImage cannot name a media type for give an empty id and are not stored.
    if (!info.media_type.empty()) {
      id = part;
      state_.document.images[id] = ImageData{info.media_type, std::move(*bytes)};
    }
  }
  state_.image_ids[part] = id;
  return id;
}

void DocxBodyReader::AddImage(const std::string& image_id, const std::string& alt, double width_pt,
                              double height_pt, Pieces& pieces) {
  // A picture with neither image nor description produces no block and only adds to the count of
  // pictures left out.
  if (image_id.empty() && alt.empty()) {
    ++state_.pictures_left_out;
    return;
  }
  // Each picture ends the current text segment, so it stands as a block between segments; negative
  // sizes are stored as 0.
  pieces.EndSegment();
  pieces.blocks.push_back(
      Block{Image{image_id, alt, std::max(0.0, width_pt), std::max(0.0, height_pt)}});
}

}  // namespace doc
