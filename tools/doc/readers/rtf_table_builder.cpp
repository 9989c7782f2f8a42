/*
 * RtfRowDefinition collects a row's left edge, header flag and, for each \cellx, a right edge and
 * merge flags. The builder gathers cell contents through AddCell. EndRow matches them by position
 * with the definition to give each cell its edges, then joins horizontal merges. Build snaps all
 * edges of all rows into shared columns, gives each cell a column span, turns vertical merges into
 * the row span of the first cell, and empties the builder.
 */
#include "rtf_table_builder.h"

#include <algorithm>
#include <map>

namespace doc {
namespace {

// Edges this close (in twips) are one column edge: rows drawn apart rarely
// end at exactly the same place.
constexpr int kEdgeTolerance = 15;
// Word allows 63 columns; more cells in a row are a broken or hostile file.
constexpr std::size_t kMaxCellsPerRow = 1000;

// Moves the blocks and leaves from empty.
void Append(Blocks& to, Blocks& from) {
  for (Block& block : from) to.push_back(std::move(block));
  from.clear();
}

// The index of the column edge nearest to position.
int EdgeIndex(const std::vector<int>& edges, int position) {
  // Finds the first edge at or after position - 15. With edges {0, 2000, 4000}, position 1990
  // looks for 1975 and gets index 1. A position past every edge gets edges.size().
  auto at = std::lower_bound(edges.begin(), edges.end(), position - kEdgeTolerance);
  return static_cast<int>(at - edges.begin());
}

}  // namespace

bool RtfRowDefinition::Apply(const RtfToken& word) {
  std::string_view name = word.name;
  if (name == "trowd") {
    *this = RtfRowDefinition{};
  } else if (name == "trleft") {
    left = word.parameter;
  } else if (name == "trhdr") {
    header = true;
  } else if (name == "clmgf") {
    pending.merge_first = true;
  } else if (name == "clmrg") {
    pending.merge_next = true;
  } else if (name == "clvmgf") {
    pending.vertical_first = true;
  } else if (name == "clvmrg") {
    pending.vertical_next = true;
  } else if (name == "cellx") {
    pending.right = word.parameter;
    // Past the cap a \cellx is dropped, but its flags are still reset.
    if (cells.size() < kMaxCellsPerRow) cells.push_back(pending);
    pending = RtfCellDefinition{};
  } else {
    return false;
  }
  return true;
}

void RtfTableBuilder::AddCell(Blocks blocks) {
  if (cells_.size() < kMaxCellsPerRow) {
    cells_.push_back(std::move(blocks));
  } else {
    // Past the cap, content joins the last cell so no text is lost.
    Append(cells_.back(), blocks);
  }
}

void RtfTableBuilder::EndRow(const RtfRowDefinition& definition) {
  // A row with no cells is dropped along with its definition.
  if (cells_.empty()) return;
  Row row;
  row.header = definition.header;
  int left = definition.left;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    Cell cell;
    cell.blocks = std::move(cells_[i]);
    // A cell with no definition, or one that does not end right of the previous edge, is left
    // unplaced and does not move left. With \trleft0, \cellx2000 and \cellx1500, the second cell
    // is unplaced.
    if (i < definition.cells.size() && definition.cells[i].right > left) {
      cell.definition = definition.cells[i];
      cell.left = left;
      cell.placed = true;
      left = cell.definition.right;
    }
    row.cells.push_back(std::move(cell));
  }
  cells_.clear();
  JoinHorizontalMerges(row);
  rows_.push_back(std::move(row));
}

void RtfTableBuilder::JoinHorizontalMerges(Row& row) {
  std::vector<Cell> joined;
  for (Cell& cell : row.cells) {
    // A \clmrg cell joins the cell kept before it and widens it when both are placed; a \clmrg on
    // the first cell stays a cell of its own.
    if (cell.definition.merge_next && !joined.empty()) {
      Cell& first = joined.back();
      Append(first.blocks, cell.blocks);
      if (first.placed && cell.placed) first.definition.right = cell.definition.right;
      continue;
    }
    joined.push_back(std::move(cell));
  }
  row.cells = std::move(joined);
}

Table RtfTableBuilder::Build() {
  // Cells after the last row end get a default definition, so they are all unplaced.
  if (!cells_.empty()) EndRow(RtfRowDefinition{});
  // The column edges of the whole table, so that a cell as wide as two
  // columns of another row spans two.
  std::vector<int> edges;
  for (const Row& row : rows_) {
    for (const Cell& cell : row.cells) {
      if (!cell.placed) continue;
      edges.push_back(cell.left);
      edges.push_back(cell.definition.right);
    }
  }
  std::sort(edges.begin(), edges.end());
  std::vector<int> columns;
  for (int edge : edges) {
    // Edges within 15 twips of the last kept column merge with it: 2000, 2010, 4000 give 2000,
    // 4000.
    if (columns.empty() || edge - columns.back() > kEdgeTolerance) columns.push_back(edge);
  }

  Table table;
  bool header_allowed = true;
  std::map<int, std::pair<std::size_t, std::size_t>> merge_origin;  // column -> row, cell
  for (Row& row : rows_) {
    TableRow out;
    out.header = header_allowed && row.header;
    // Only an unbroken run of \trhdr rows at the top is a header; once a row is not a header, none
    // after it is.
    header_allowed = out.header;
    int column = 0;
    for (Cell& cell : row.cells) {
      int span = 1;
      if (cell.placed) {
        // Unplaced cells follow the running column with a span of 1.
        column = EdgeIndex(columns, cell.left);
        // With columns {0, 2000, 4000, 6000}, a cell from 0 to 4000 gets column 0 and span 2.
        span = std::max(1, EdgeIndex(columns, cell.definition.right) - column);
      }
      auto origin = merge_origin.find(column);
      // A \clvmrg cell under an open merge adds its blocks and one row to the cell that started it
      // and makes no cell itself; with no open merge it is an ordinary cell.
      if (cell.definition.vertical_next && origin != merge_origin.end()) {
        TableCell& first = table.rows[origin->second.first].cells[origin->second.second];
        ++first.row_span;
        Append(first.blocks, cell.blocks);
        column += span;
        continue;
      }
      if (cell.definition.vertical_first) {
        // Records where the merge starts: the index of this row in table.rows and of this cell in
        // the row. Any other cell starting at this column ends the merge.
        merge_origin[column] = {table.rows.size(), out.cells.size()};
      } else if (origin != merge_origin.end()) {
        merge_origin.erase(origin);
      }
      out.cells.push_back(TableCell{std::move(cell.blocks), span, 1});
      column += span;
    }
    table.rows.push_back(std::move(out));
  }
  // A one-row table is not a header above nothing.
  if (table.rows.size() == 1) table.rows[0].header = false;
  rows_.clear();
  return table;
}

}  // namespace doc
