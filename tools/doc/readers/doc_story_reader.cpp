/*
 * Turns a range of the shared UTF-16 text into model blocks in two passes: SplitParagraphs cuts it
 * at paragraph marks, cell marks and section-ending page breaks and gives each paragraph its
 * resolved properties, then ReadParagraphs walks that list, passing deeper paragraphs to ReadTable
 * (which recurses into cells) and the rest to PlaceParagraph. PlaceParagraph reads a paragraph's
 * characters run by run through ReadInlines and ReadCharacter. These gather plain characters in
 * text_ and flush them as inlines whenever the marks change or a field, bookmark, note, picture or
 * break comes between. The bookmark and note iterators, the field stack and the anchors left by
 * blank paragraphs carry over from paragraph to paragraph, so paragraphs must be read in text
 * order. Text boxes are read by a nested reader at depth_ + 1 over the same DocReadState.
 */
#include "doc_story_reader.h"

#include <algorithm>
#include <climits>

#include "../image_info.h"
#include "../model_text.h"
#include "../xml_text.h"
#include "docx_styles.h"
#include "legacy_text.h"
#include "role_blocks.h"

namespace doc {
namespace {

// ReadBlocks throws once a nested reader's depth passes this, which bounds the recursion through
// AddShape.
constexpr int kMaxNesting = 64;         // text boxes in text boxes
constexpr int kBoundaryTolerance = 20;  // twips between cell edges that are one grid line

// The characters that end a paragraph: the paragraph mark and the cell mark.
constexpr char16_t kParagraphMark = 0x0D, kCellMark = 0x07, kPageBreak = 0x0C;

bool IsHeading(ParagraphRole role) {
  return role == ParagraphRole::kHeading || role == ParagraphRole::kTitle;
}

// Formatting that a heading's whole text carries is its look (Word often
// writes a heading's bold on its runs), not emphasis within it.
void DropMarksOfTheWhole(Inlines& inlines) {
  // Starts from every mark that can be dropped and keeps only those shared by each non-blank text
  // piece; e.g. pieces "Intro" (strong, emphasis) and "duction" (strong) leave whole = strong, so
  // "Intro" keeps only its emphasis. Pieces of only spaces or tabs, and non-text inlines, do not
  // narrow the set but still lose it.
  Marks whole = kStrong | kEmphasis | kUnderline | kSmallCaps;
  for (const Inline& piece : inlines) {
    auto* text = std::get_if<Text>(&piece.content);
    if (text && text->text.find_first_not_of(" \t") != std::string::npos) whole &= piece.marks;
  }
  for (Inline& piece : inlines) piece.marks &= static_cast<Marks>(~whole);
}

}  // namespace

// Closes the inlines gathered so far into a paragraph block, flagged as not read as-is so
// PlaceParagraph still gives it the paragraph's role; an empty segment adds nothing, so
// back-to-back pictures or breaks leave no empty paragraphs.
void DocStoryReader::Pieces::EndSegment() {
  if (current.empty()) return;
  blocks.push_back(Block{doc::Paragraph{std::move(current)}});
  as_read.push_back(false);
  current.clear();
}

Blocks DocStoryReader::ReadBlocks(std::uint32_t start, std::uint32_t end) {
  // depth_ can pass the limit only for a text box reader created by AddShape. The end is clamped
  // to the text, and an empty or inverted range yields no blocks.
  if (depth_ > kMaxNesting) throw DamagedData("text boxes are nested too deeply");
  end = std::min<std::uint32_t>(end, static_cast<std::uint32_t>(state_.text.size()));
  Blocks blocks;
  if (start >= end) return blocks;
  // Both iterators only move forward from the first entry at or after start, as ReadCharacter
  // passes positions; entries before start are never emitted by this reader.
  next_bookmark_ = state_.bookmarks.lower_bound(start);
  next_note_ = state_.note_references.lower_bound(start);
  std::vector<Paragraph> paragraphs = SplitParagraphs(start, end);
  Sink sink{blocks, DocxListBuilder(state_.numbering)};
  std::size_t i = 0;
  // Reading starts outside any table (depth 0); ReadParagraphs advances i through every paragraph,
  // and lists still open at the end are closed into blocks.
  ReadParagraphs(paragraphs, i, paragraphs.size(), 0, sink);
  sink.lists.Close(blocks);
  return blocks;
}

std::vector<DocStoryReader::Paragraph> DocStoryReader::SplitParagraphs(std::uint32_t start,
                                                                       std::uint32_t end) const {
  std::vector<Paragraph> paragraphs;
  std::uint32_t first = start;
  for (std::uint32_t at = start; at < end; ++at) {
    char16_t c = state_.text[at];
    // A section ends with a page-break character in place of its last paragraph mark.
    bool section_end = c == kPageBreak && std::binary_search(state_.section_ends.begin(),
                                                             state_.section_ends.end(), at + 1);
    if (c != kParagraphMark && c != kCellMark && !section_end) continue;
    // The mark character ends the paragraph and gives it its properties, while the text range
    // [first, at) leaves the mark itself out.
    paragraphs.push_back(ParagraphAt(first, at, at));
    paragraphs.back().mark_character = c;
    first = at + 1;
  }
  // Text without a mark of its own takes its last character's properties.
  if (first < end) paragraphs.push_back(ParagraphAt(first, end, end - 1));
  return paragraphs;
}

DocStoryReader::Paragraph DocStoryReader::ParagraphAt(std::uint32_t start, std::uint32_t mark,
                                                      std::uint32_t at) const {
  // The paragraph run is found by the piece's file offset for `at`, not by the character position;
  // with no piece or run the paragraph gets style 0's properties and no direct formatting.
  Paragraph paragraph{start, mark, 0, {}, {}};
  const Piece* piece = state_.pieces.PieceAt(at);
  const FormattedRun* run = piece ? RunAt(state_.paragraph_runs, piece->OffsetOf(at)) : nullptr;
  std::uint16_t style = run ? run->style : 0;
  paragraph.pap = state_.styles.Paragraph(style).pap;
  paragraph.pap.style = style;
  // direct gathers only the run's and piece's own sprms, so direct_outline_level tells an outline
  // level set on the paragraph itself apart from one inherited through its style, which
  // PlaceParagraph already gets from the style.
  Pap direct;
  if (run) {
    ApplyParagraphSprms(run->sprms, paragraph.pap);
    ApplyParagraphSprms(run->sprms, direct);
  }
  if (piece && piece->modifier != 0) {
    // A fast save's properties for the whole piece come last.
    std::string sprms = state_.pieces.ModifierSprms(piece->modifier);
    ApplyParagraphSprms(ByteView(sprms), paragraph.pap);
    ApplyParagraphSprms(ByteView(sprms), direct);
  }
  paragraph.direct_outline_level = direct.outline_level;
  return paragraph;
}

void DocStoryReader::ReadParagraphs(const std::vector<Paragraph>& paragraphs, std::size_t& i,
                                    std::size_t end, int depth, Sink& sink) {
  // A paragraph deeper than depth opens a table; ReadTable consumes all its rows and leaves i on
  // the first paragraph after it. An open list is closed and last_role reset first, so neither
  // carries across the table.
  while (i < end) {
    if (paragraphs[i].pap.depth > depth) {
      sink.lists.Close(sink.out);
      sink.last_role = ParagraphRole::kBody;
      ReadTable(paragraphs, i, end, depth + 1, sink);
    } else {
      PlaceParagraph(paragraphs[i], sink);
      ++i;
    }
  }
}

void DocStoryReader::ReadTable(const std::vector<Paragraph>& paragraphs, std::size_t& i,
                               std::size_t end, int depth, Sink& sink) {
  // At depth 1 a cell ends with a cell mark and a row with a marked row-end
  // paragraph; deeper tables mark both on paragraph marks.
  auto cell_end = [&](const Paragraph& p) {
    // Only paragraphs at exactly this depth can end a cell or row; deeper ones stay in the current
    // cell and form a nested table when that cell is read.
    if (p.pap.depth != depth) return false;
    return depth == 1 ? p.mark_character == kCellMark && !p.pap.row_end
                      : p.pap.inner_cell_end && !p.pap.inner_row_end;
  };
  auto row_end = [&](const Paragraph& p) {
    return p.pap.depth == depth && (depth == 1 ? p.pap.row_end : p.pap.inner_row_end);
  };
  // A row keeps its cells' blocks and the definition from its row-end paragraph; a row without one
  // keeps a default definition.
  struct ReadRow {
    std::vector<TableCell> cells;
    RowDefinition definition;
  };
  std::vector<ReadRow> rows;
  // The outer loop gathers rows and the inner one cells, both until a shallower paragraph; a
  // row-end paragraph is consumed and its text dropped.
  while (i < end && paragraphs[i].pap.depth >= depth) {
    ReadRow row;
    while (i < end && paragraphs[i].pap.depth >= depth) {
      if (row_end(paragraphs[i])) {
        if (paragraphs[i].pap.row) row.definition = *paragraphs[i].pap.row;
        ++i;
        break;
      }
      // A cell is every paragraph up to and including its cell end. Its content, deeper paragraphs
      // included, is read at this same depth with its own list builder, so nested tables recurse
      // and lists do not run from one cell into the next.
      std::size_t first = i;
      while (i < end && paragraphs[i].pap.depth >= depth && !cell_end(paragraphs[i]) &&
             !row_end(paragraphs[i]))
        ++i;
      bool closed = i < end && cell_end(paragraphs[i]);
      if (closed) ++i;
      TableCell cell;
      Sink cell_sink{cell.blocks, DocxListBuilder(state_.numbering)};
      ReadParagraphs(paragraphs, first, i, depth, cell_sink);
      cell_sink.lists.Close(cell.blocks);
      row.cells.push_back(std::move(cell));
      // A cell left open ends the table, unless its row's end follows.
      if (!closed && (i >= end || !row_end(paragraphs[i]))) break;
    }
    // A row end right after the previous row yields no cells and adds no row.
    if (!row.cells.empty()) rows.push_back(std::move(row));
  }

  // The grid: every cell edge of every row, edges closer than the tolerance taken as one.
  std::vector<int> edges;
  for (const ReadRow& row : rows) {
    for (const CellDefinition& cell : row.definition.cells) {
      edges.push_back(cell.left);
      edges.push_back(cell.right);
    }
  }
  std::sort(edges.begin(), edges.end());
  std::vector<int> grid;
  // An edge within the tolerance of the last kept grid line merges into it: sorted edges 0, 15,
  // 1440, 1450, 2880 give grid 0, 1440, 2880. Each edge is compared with the last kept line, not
  // the previous edge, so 0, 15, 30 give 0 and 30.
  for (int edge : edges) {
    if (grid.empty() || edge - grid.back() > kBoundaryTolerance) grid.push_back(edge);
  }
  // An edge's column is the first grid line at most the tolerance below it: edge 1450 searches
  // from 1430 and lands on 1440, column 1.
  auto column_of = [&](int edge) {
    auto it = std::lower_bound(grid.begin(), grid.end(), edge - kBoundaryTolerance);
    return static_cast<int>(it - grid.begin());
  };

  Table table;
  bool header_allowed = true;
  // Per grid column, the table row and cell index of the cell that began a vertical merge there;
  // any later cell at that column that begins no merge removes the entry.
  std::map<int, std::pair<std::size_t, std::size_t>> merge_origin;  // column -> row, cell
  for (ReadRow& row : rows) {
    TableRow out;
    // Header rows are marked as such, or the table's look asks for a first-row header.
    out.header = header_allowed &&
                 (row.definition.header || (table.rows.empty() && row.definition.first_row_look));
    // Once a row is not a header, no later row can be one, so header rows stay together at the
    // top.
    header_allowed = out.header;
    // column is where the current cell starts and last_column where the last placed cell started,
    // which a horizontal merge needs in order to widen that cell.
    int column = 0, last_column = 0;
    for (std::size_t k = 0; k < row.cells.size(); ++k) {
      TableCell& cell = row.cells[k];
      const CellDefinition* definition =
          k < row.definition.cells.size() ? &row.definition.cells[k] : nullptr;
      if (definition) column = column_of(definition->left);
      // A cell spans from its left edge's column to its right edge's, at least one column; a cell
      // without a definition takes the next single column.
      int next = definition ? std::max(column + 1, column_of(definition->right)) : column + 1;
      // A cell merged into the previous one gives it its blocks and widens it to end where this
      // cell ends: on grid columns 0, 1, 2, cells [0,1) then merged [1,2) make the previous cell's
      // span 2 - 0 = 2.
      if (definition && definition->merged_into_previous && !out.cells.empty()) {
        TableCell& previous = out.cells.back();
        for (Block& block : cell.blocks) previous.blocks.push_back(std::move(block));
        previous.col_span = next - last_column;
        column = next;
        continue;
      }
      // A continuation of a vertical merge grows the origin cell's row_span and is not placed;
      // with no origin recorded at its column it is kept as an ordinary cell.
      if (definition && definition->merged_from_above) {
        auto origin = merge_origin.find(column);
        if (origin != merge_origin.end()) {
          ++table.rows[origin->second.first].cells[origin->second.second].row_span;
          column = next;
          continue;
        }
      }
      // The origin is the index this cell will have once it is pushed below.
      if (definition && definition->starts_vertical_merge) {
        merge_origin[column] = {table.rows.size(), out.cells.size()};
      } else {
        merge_origin.erase(column);
      }
      cell.col_span = next - column;
      last_column = column;
      column = next;
      out.cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(out));
  }
  // A one-row table is not a header above nothing.
  if (table.rows.size() == 1) table.rows[0].header = false;
  // A table with no rows adds no block.
  if (!table.rows.empty()) sink.out.push_back(Block{std::move(table)});
}

void DocStoryReader::PlaceParagraph(const Paragraph& paragraph, Sink& sink) {
  // Role and level come from the resolved style unless the paragraph's own outline level overrides
  // them: below 6 it makes a heading one level deeper (outline level 2 gives heading level 3), and
  // a higher one turns a style heading back into body text.
  const DocParagraphStyle& style = state_.styles.Paragraph(paragraph.pap.style);
  ParagraphRole role = style.role;
  int level = style.heading_level;
  if (paragraph.direct_outline_level) {
    if (*paragraph.direct_outline_level < 6) {
      role = ParagraphRole::kHeading;
      level = *paragraph.direct_outline_level + 1;
    } else if (role == ParagraphRole::kHeading) {
      role = ParagraphRole::kBody;
    }
  }
  bool is_heading = IsHeading(role);
  int list = paragraph.pap.list;
  bool numbered = list != 0 && state_.numbering.Defines(list);
  // A numbered heading shows its number as part of its text ("2.3 Results").
  std::string heading_number =
      numbered && is_heading ? state_.numbering.NextLabel(list, paragraph.pap.level) : "";

  // A heading's own look (large, bold) is not emphasis, nor is a definition
  // term's; direct formatting in them is.
  bool own_look = is_heading || role == ParagraphRole::kDefinitionTerm;
  // A heading or definition term starts from empty character properties, so the style's look never
  // turns into marks; only the style's language is kept, for the language count.
  Chp base = own_look ? Chp{} : style.chp;
  base.language = style.chp.language;
  Pieces pieces;
  // A heading's text boxes wait in pieces.after instead of splitting it, and bookmarks left by
  // earlier blank paragraphs begin its inlines.
  pieces.text_boxes_after = is_heading;
  pieces.current = std::move(pending_anchors_);
  pending_anchors_.clear();
  // The range ends before the mark character; the last flush and EndSegment close the final
  // segment.
  ReadInlines(paragraph.start, paragraph.mark, base, pieces);
  FlushText(pieces);
  pieces.EndSegment();

  Blocks blocks;
  bool has_text = false;
  // Each segment is placed by kind. Text box blocks and non-paragraph blocks (pictures, breaks,
  // rules) pass unchanged, and among these only text box content counts as text. A paragraph
  // segment becomes a code block, a heading or a paragraph by role, and a blank one is dropped.
  for (std::size_t i = 0; i < pieces.blocks.size(); ++i) {
    Block& block = pieces.blocks[i];
    auto* text = std::get_if<doc::Paragraph>(&block.content);
    if (pieces.as_read[i] || text == nullptr) {
      has_text = has_text || pieces.as_read[i];
      blocks.push_back(std::move(block));
    } else if (role == ParagraphRole::kCode) {
      blocks.push_back(Block{CodeBlock{PlainText(text->content, "\n")}});
      has_text = true;
    } else if (IsBlank(text->content)) {
      // Spacing paragraphs carry nothing; a bookmark in one moves on.
      for (Inline& piece : text->content) {
        if (std::holds_alternative<doc::Anchor>(piece.content))
          pending_anchors_.push_back(std::move(piece));
      }
    } else if (is_heading) {
      has_text = true;
      if (!heading_number.empty()) {
        // Only the first non-blank segment of a heading gets the number.
        text->content.insert(text->content.begin(), MakeText(std::move(heading_number)));
        heading_number.clear();
      }
      if (role == ParagraphRole::kTitle && state_.document.metadata.title.empty())
        state_.document.metadata.title = CollapseSpaces(PlainText(text->content));
      DropMarksOfTheWhole(text->content);
      // A title is always level 1, and a heading's level is held to 1-6.
      int heading_level = role == ParagraphRole::kTitle ? 1 : std::clamp(level, 1, 6);
      blocks.push_back(Block{Heading{heading_level, std::move(text->content)}});
    } else {
      has_text = true;
      blocks.push_back(std::move(block));
    }
  }
  // An empty code paragraph still yields an empty code block.
  if (role == ParagraphRole::kCode && blocks.empty()) blocks.push_back(Block{CodeBlock{}});
  // A bordered paragraph with no content at all stands for a horizontal rule.
  if (paragraph.pap.bottom_border && !has_text && blocks.empty())
    blocks.push_back(Block{HorizontalRule{}});

  // Only numbered non-heading paragraphs with text become list items; a numbered paragraph whose
  // segments were all blank, pictures or breaks is placed by role instead.
  if (numbered && !is_heading && has_text) {
    // Word starts a list anew with its own override entry, and goes on
    // with the list's usual entry.
    if (sink.lists.open() && state_.numbering.Continues(list, sink.last_list))
      list = sink.last_list;
    sink.last_role = ParagraphRole::kBody;
    sink.last_list = list;
    sink.lists.AddItem(list, paragraph.pap.level, std::move(blocks), sink.out);
  } else {
    PlaceByRole(role, std::move(blocks), sink);
  }
  // A heading's text boxes follow it once it is placed.
  PlaceAfterParagraph(std::move(pieces.after), sink);
}

Chp DocStoryReader::CharacterProperties(const Chp& base, const FormattedRun* run,
                                        const Piece& piece) const {
  // Layers, each on top of the last: the paragraph base, the run's character style, the run's own
  // sprms, then the piece's fast-save modifier. Both sprm lists are applied with the styled
  // properties as reference while chp takes the result, so the reference does not change between
  // them.
  Chp style = base;
  if (run) {
    if (std::optional<std::uint16_t> character_style = CharacterStyleIn(run->sprms))
      style = state_.styles.WithCharacterStyle(base, *character_style);
  }
  Chp chp = style;
  if (run) ApplyCharacterSprms(run->sprms, style, chp);
  if (piece.modifier != 0) {
    std::string sprms = state_.pieces.ModifierSprms(piece.modifier);
    ApplyCharacterSprms(ByteView(sprms), style, chp);
  }
  return chp;
}

void DocStoryReader::ReadInlines(std::uint32_t start, std::uint32_t end, const Chp& base,
                                 Pieces& pieces) {
  const std::vector<FormattedRun>& runs = state_.character_runs;
  // Each pass covers the characters that share one character run within one piece, so properties
  // are worked out once per stretch.
  for (std::uint32_t at = start; at < end;) {
    const Piece* piece = state_.pieces.PieceAt(at);
    if (piece == nullptr) throw DamagedData("a character lies outside the piece table");
    std::uint32_t offset = piece->OffsetOf(at);
    // The run holding this character, or the stretch up to the next run.
    auto next = std::upper_bound(
        runs.begin(), runs.end(), offset,
        [](std::uint32_t value, const FormattedRun& run) { return value < run.start; });
    const FormattedRun* run =
        next != runs.begin() && offset < std::prev(next)->end ? &*std::prev(next) : nullptr;
    // Runs are found by file offset; when no run holds the offset, the stretch ends where the next
    // run begins, or has no run bound at all.
    std::uint32_t run_end = run ? run->end : next != runs.end() ? next->start : UINT32_MAX;
    std::uint32_t unit = piece->eight_bit ? 1 : 2;
    // Offsets count bytes, so the bytes left in the run become characters, rounded up: offset 100
    // and run_end 107 in a 16-bit piece give (7 + 1) / 2 = 4. The 64-bit sum keeps UINT32_MAX from
    // overflowing, and stop never passes the piece or the paragraph.
    std::uint64_t characters = (std::uint64_t{run_end} - offset + unit - 1) / unit;
    std::uint32_t stop = static_cast<std::uint32_t>(
        std::min<std::uint64_t>({std::uint64_t{piece->end}, std::uint64_t{end}, at + characters}));
    Chp chp = CharacterProperties(base, run, *piece);
    // Every character of the stretch counts toward its language, including those later dropped as
    // hidden, deleted or field instruction.
    state_.language_use[chp.language] += stop - at;
    for (; at < stop; ++at) ReadCharacter(at, state_.text[at], chp, pieces);
    // Text gathered in the stretch is flushed at the run's end.
    FlushText(pieces);
  }
}

void DocStoryReader::ReadCharacter(std::uint32_t position, char16_t c, const Chp& chp,
                                   Pieces& pieces) {
  // Bookmarks and note references at or before this position are emitted ahead of the character,
  // each flushing pending text first; inside a field's instruction or dropped result the iterators
  // still advance, but nothing is added.
  bool dropped = fields_.InInstruction() || fields_.InDroppedResult();
  for (; next_bookmark_ != state_.bookmarks.end() && next_bookmark_->first <= position;
       ++next_bookmark_) {
    FlushText(pieces);
    if (!dropped) pieces.current.push_back(Inline{doc::Anchor{next_bookmark_->second}, 0, {}});
  }
  bool note = false;
  for (; next_note_ != state_.note_references.end() && next_note_->first <= position;
       ++next_note_) {
    FlushText(pieces);
    if (!dropped) pieces.current.push_back(Inline{NoteRef{next_note_->second}, 0, fields_.Link()});
    // When a reference sits exactly here, this character is the note's mark and is skipped below,
    // the NoteRef taking its place.
    note = next_note_->first == position;
  }
  if (c == 0x13 || c == 0x14 || c == 0x15) {
    // Fields: begin, separator (instruction done, result follows), end.
    FlushText(pieces);
    // Field characters only change the field stack and add no text; the stack decides which later
    // text is dropped and which link it carries.
    if (c == 0x13) {
      fields_.Begin();
    } else if (c == 0x14) {
      fields_.Separate();
    } else {
      fields_.End();
    }
    return;
  }
  if (fields_.InInstruction()) {
    // An instruction may hold a marker of the field's data (0x01): not text.
    if (c >= 0x20 && !chp.special) {
      std::string character;
      AppendUtf16(character, std::u16string_view(&c, 1));
      fields_.AddToInstruction(character);
    }
    return;
  }
  // The note's mark is the note reference; hidden and deleted text is not part of the book.
  if (dropped || note || chp.hidden || chp.deleted) return;
  if (chp.special) return ReadSpecialCharacter(position, c, chp, pieces);
  Marks marks = MarksOf(chp);
  // Text with different marks is flushed before the new character, so each inline made from text_
  // carries one set of marks.
  if (marks != text_marks_) FlushText(pieces);
  text_marks_ = marks;
  switch (c) {
    case 0x0B:
      FlushText(pieces);
      pieces.current.push_back(Inline{LineBreak{}, marks, fields_.Link()});
      return;
    case kPageBreak:
      FlushText(pieces);
      // A page break inside a paragraph splits it: the text before it becomes its own segment,
      // followed by the break block.
      pieces.EndSegment();
      pieces.blocks.push_back(Block{PageBreak{}});
      pieces.as_read.push_back(false);
      return;
    case 0x0E:
      text_ += u' ';
      return;  // a column break
    case 0x09:
      text_ += u'\t';
      return;
    case 0x1E:
      text_ += u'\u2011';
      return;  // a non-breaking hyphen
    case 0x1F:
      text_ += u'\u00AD';
      return;  // an optional hyphen
    // Any other control character below 0x20 is dropped.
    default:
      if (c >= 0x20) text_ += c;
  }
}

void DocStoryReader::ReadSpecialCharacter(std::uint32_t position, char16_t c, const Chp& chp,
                                          Pieces& pieces) {
  FlushText(pieces);
  // A picture character (0x01) with a Data stream offset and without chp.data set is read from the
  // Data stream; the offset is its image cache key, so repeats of it share one image.
  if (c == 0x01 && chp.picture_at && !chp.data) {
    InlinePicture picture = ReadInlinePicture(state_.data, *chp.picture_at);
    if (picture.horizontal_rule) return AddHorizontalRule(pieces);
    AddPicture(picture.file, "data" + std::to_string(*chp.picture_at), picture.description,
               picture.width_pt, picture.height_pt, pieces);
  } else if (c == 0x08) {
    // 0x08 anchors a floating shape, found by its character position.
    AddShape(position, pieces);
  } else if (c == 0x28 && chp.symbol >= 0x20 && chp.symbol < 0xF000) {
    // Codes from F000 are glyphs of a symbol font, not characters.
    std::string text;
    AppendUtf16(text, std::u16string_view(&chp.symbol, 1));
    AddText(std::move(text), MarksOf(chp), pieces);
  }
  // Other anchors (note and comment marks, unread objects) add nothing.
}

void DocStoryReader::AddShape(std::uint32_t position, Pieces& pieces) {
  // Only positions in shape_anchors have a shape; any other 0x08 adds nothing.
  auto anchor = state_.shape_anchors.find(position);
  if (anchor == state_.shape_anchors.end()) return;
  const DocReadState::Anchor& shape_anchor = anchor->second;
  auto box = state_.text_boxes.find(shape_anchor.shape_id);
  if (box != state_.text_boxes.end()) {
    // A text box's content stands where the box is anchored, once.
    DocReadState::Range range = box->second;
    // Erasing the entry first means a later anchor to the same box finds no text here, and a box
    // anchored inside its own text cannot read itself again.
    state_.text_boxes.erase(box);
    // The nested reader shares the state but has its own field stack, bookmark and note positions
    // and pending text.
    Blocks content = DocStoryReader(state_, depth_ + 1).ReadBlocks(range.start, range.end);
    // In a heading the box's blocks wait in pieces.after; elsewhere they split the paragraph and
    // are flagged as read, so PlaceParagraph keeps them as they are.
    if (pieces.text_boxes_after) {
      for (Block& block : content) pieces.after.push_back(std::move(block));
      return;
    }
    pieces.EndSegment();
    for (Block& block : content) {
      pieces.blocks.push_back(std::move(block));
      pieces.as_read.push_back(true);
    }
    return;
  }
  const OfficeArtShape* shape = state_.drawings.Shape(shape_anchor.shape_id);
  // Shapes the drawings do not know, and text box shapes whose text is already placed, add
  // nothing.
  if (shape == nullptr || shape->text_box) return;
  if (shape->horizontal_rule) return AddHorizontalRule(pieces);
  // A shape without a picture (a chart, a drawing) is kept by its description.
  AddPicture(state_.drawings.Picture(shape->picture), "store" + std::to_string(shape->picture),
             shape->description, shape_anchor.width_pt, shape_anchor.height_pt, pieces);
}

void DocStoryReader::AddPicture(std::string_view file, const std::string& key,
                                const std::string& alt, double width_pt, double height_pt,
                                Pieces& pieces) {
  std::string id;
  // Each picture source is inspected once: its id, or an empty id when its type is not recognized,
  // is cached under the key, and a picture that is too large stops the whole read.
  if (!file.empty()) {
    auto known = state_.image_ids.find(key);
    if (known != state_.image_ids.end()) {
      id = known->second;
    } else {
      std::string bytes(file);
      ImageInfo info = InspectImage(bytes);
      std::string too_large = ImageTooLarge(bytes, info);
      if (!too_large.empty()) throw DamagedData("a picture is too large (" + too_large + ")");
      if (!info.media_type.empty()) {
        id = "image-" + key;
        state_.document.images[id] = ImageData{info.media_type, std::move(bytes)};
      }
      state_.image_ids[key] = id;
    }
  }
  // A picture with neither image data nor a description adds nothing; otherwise it ends the text
  // segment, with negative sizes raised to 0.
  if (id.empty() && alt.empty()) return;
  pieces.EndSegment();
  pieces.blocks.push_back(Block{Image{id, alt, std::max(0.0, width_pt), std::max(0.0, height_pt)}});
  pieces.as_read.push_back(false);
}

void DocStoryReader::AddHorizontalRule(Pieces& pieces) {
  pieces.EndSegment();
  pieces.blocks.push_back(Block{HorizontalRule{}});
  pieces.as_read.push_back(false);
}

void DocStoryReader::FlushText(Pieces& pieces) {
  if (text_.empty()) return;
  std::string text;
  AppendUtf16(text, text_);
  text_.clear();
  AddText(std::move(text), text_marks_, pieces);
}

// The text carries the link of the field it is in.
void DocStoryReader::AddText(std::string text, Marks marks, Pieces& pieces) {
  AppendText(pieces.current, std::move(text), marks, fields_.Link());
}

Marks DocStoryReader::MarksOf(const Chp& chp) const {
  Marks marks = chp.ToMarks();
  // A font index beyond the font table counts as not monospace; monospace text and text in a code
  // character style get kCode on top of the Chp's own marks.
  bool monospace = chp.font < state_.monospace_fonts.size() && state_.monospace_fonts[chp.font];
  if (monospace || state_.styles.IsCodeCharacterStyle(chp.style)) marks |= kCode;
  return marks;
}

}  // namespace doc
