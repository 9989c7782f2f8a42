/*
 * RtfStory collects the pieces of the open paragraph in paragraph_ and, when a paragraph, cell or
 * row ends, places it in the sink for its table depth: the story itself at depth 0, or the cell
 * being filled in the open table at that depth. Open tables form a stack of OpenTable, outermost
 * first. Going to a shallower depth ends the deeper tables, and each one that has cells becomes a
 * block of the sink outside it. One RtfReadContext is shared by every story of a document, so the
 * element count spans them all. Finish flushes what is still open.
 */
#include "rtf_story.h"

#include <algorithm>

#include "../doc_error.h"
#include "reader_limits.h"

namespace doc {
namespace {

// SinkAt checks this before it opens any table, so the stack of open tables holds at most 64
// entries.
constexpr std::size_t kMaxTableDepth = 64;

}  // namespace

void RtfReadContext::Count() {
  if (++elements > kMaxModelElements) {
    Fail("has more paragraphs, runs and cells than any real document (over " +
         std::to_string(kMaxModelElements) + ")");
  }
}

void RtfReadContext::Fail(const std::string& cause) const {
  throw DocError(ExitCode::kBadInput, display_name + ": " + cause);
}

RtfStory::RtfStory(RtfReadContext& context)
    : context_(context), story_(context.numbering, context.document.metadata) {}

void RtfStory::AddText(std::string_view text, Marks marks, const std::string& link) {
  // Counts only when paragraph_.AddText returns true; inline pieces and blocks are always counted.
  if (paragraph_.AddText(text, marks, link)) context_.Count();
}

void RtfStory::AddInline(Inline piece) {
  context_.Count();
  paragraph_.AddInline(std::move(piece));
}

void RtfStory::AddBlock(Block block) {
  context_.Count();
  paragraph_.AddBlock(std::move(block));
}

void RtfStory::EndParagraph(const RtfParagraphFormat& format) {
  // Going to the paragraph's depth also ends any deeper open tables and opens missing outer ones,
  // so the paragraph lands in the right cell.
  Place(format, SinkAt(format.in_table ? static_cast<std::size_t>(format.table_depth) : 0));
}

void RtfStory::EndCell(const RtfParagraphFormat& format, int depth) {
  // A depth below 1 is taken as 1, so a plain \cell (depth 0) goes to tables_[0], the outermost
  // table.
  std::size_t at = static_cast<std::size_t>(std::max(1, depth));
  BlockSink& cell = SinkAt(at);
  Place(format, cell);
  context_.Count();
  // cell.Take empties the sink, so the next cell starts empty.
  tables_[at - 1]->table.AddCell(cell.Take());
}

void RtfStory::EndRow(const RtfRowDefinition& definition, int depth) {
  std::size_t at = static_cast<std::size_t>(std::max(1, depth));
  BlockSink& cell = SinkAt(at);
  // Text between the last cell and the row's end has no cell of its own.
  if (!paragraph_.empty()) {
    RtfParagraphFormat format;
    format.in_table = true;
    format.table_depth = static_cast<int>(at);
    Place(format, cell);
  }
  // Leftover content gets a cell of its own here, so it is not carried into the next row.
  if (!cell.empty()) EndCell(RtfParagraphFormat{}, static_cast<int>(at));
  tables_[at - 1]->table.EndRow(definition);
}

Blocks RtfStory::Finish(const RtfParagraphFormat& format) {
  if (!paragraph_.empty()) EndParagraph(format);
  // Depth 0 ends every open table, innermost first, into story_.
  EndTablesDeeperThan(0);
  return story_.Take();
}

BlockSink& RtfStory::SinkAt(std::size_t depth) {
  if (depth > kMaxTableDepth) context_.Fail("has tables nested too deeply");
  EndTablesDeeperThan(depth);
  // Opens all missing outer tables: depth 3 with one table open pushes two more.
  while (tables_.size() < depth) {
    tables_.push_back(std::make_unique<OpenTable>(context_.numbering, context_.document.metadata));
  }
  // tables_[0] is depth 1, hence depth - 1.
  return depth == 0 ? story_ : tables_[depth - 1]->cell;
}

void RtfStory::EndTablesDeeperThan(std::size_t depth) {
  while (tables_.size() > depth) {
    // Moved out before pop_back so the table outlives its slot while it is ended.
    std::unique_ptr<OpenTable> open = std::move(tables_.back());
    tables_.pop_back();
    // A cell that never got its \cell is kept as a final cell.
    if (!open->cell.empty()) open->table.AddCell(open->cell.Take());
    // A table with no cells leaves no block behind.
    if (open->table.empty()) continue;
    // Looked up after the pop, so this is the next shallower table's cell, or the story when none
    // is left.
    BlockSink& outer = tables_.empty() ? story_ : tables_.back()->cell;
    outer.Add(Block{open->table.Build()});
  }
}

void RtfStory::Place(const RtfParagraphFormat& format, BlockSink& sink) {
  RtfStyleSheet::Role style = context_.styles.ParagraphRoleOf(format.style);
  ParagraphShape shape;
  shape.role = style.role;
  shape.heading_level = style.heading_level;
  // Outline levels 0 to 5 make headings 1 to 6 (\outlinelevel2 gives level 3); level 6 or more
  // turns a style's heading into body text but leaves other roles as they are.
  if (format.outline_level >= 0) {
    bool heading = format.outline_level < 6;
    if (heading) shape.heading_level = format.outline_level + 1;
    if (heading || shape.role == ParagraphRole::kHeading)
      shape.role = heading ? ParagraphRole::kHeading : ParagraphRole::kBody;
  }
  bool is_heading = shape.role == ParagraphRole::kHeading || shape.role == ParagraphRole::kTitle;
  // A list the numbering does not define is ignored. NextLabel is called only for headings, which
  // take the label as text, while other paragraphs carry the list and level.
  if (format.list > 0 && context_.numbering.Defines(format.list)) {
    // A numbered heading shows its number as part of its text ("2.3 Results").
    if (is_heading) {
      shape.number = context_.numbering.NextLabel(format.list, format.list_level);
    } else {
      shape.list = format.list;
      shape.list_level = format.list_level;
    }
  }
  sink.AddParagraph(paragraph_.Take(), shape);
}

}  // namespace doc
