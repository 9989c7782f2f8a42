// Tables: rows of short text pieces aligned in columns. A run of rows holding
// several separate pieces (or two short ones, or a short one set far from a
// longer one) is a table, unless it reads as the page's own columns of prose
// or as a justified paragraph cut at wide spaces; a page gutter counts only
// where running text lies on both of its sides. Columns are where cells
// start (table_columns.h). Rows part below rules drawn across the table (a
// grid), else below wider spacing than a cell's own lines, else where text
// could not have wrapped from the line above (table_row_starts.h); the lines
// in between continue the cells above them. Rules above and below bound the
// table and mark the header row. Found on a page's raw pieces, before
// reading order joins rows.
#pragma once

#include <vector>

#include "reader/page_data.h"
#include "reading_order.h"

namespace pdf {

// A cell over several places of a table (where a grid leaves out an inner
// rule): its top left place holds its lines, the others stay empty.
struct MergedCell {
  size_t row = 0, column = 0;  // the top left place
  size_t rows = 1, columns = 1;
  bool operator==(const MergedCell&) const = default;
};

struct PageTable {
  Box box;
  // rows of cells, each cell the lines inside it (top to bottom).
  std::vector<std::vector<std::vector<Line>>> rows;
  std::vector<MergedCell> merged;
  // The first row goes on from the page before, the last on the next page:
  // the page cut them.
  bool open_top = false, open_bottom = false;
};

// Takes the tables' lines out of `lines` and returns the tables, top first.
// `shapes` are the page's drawings: rules drawn across a table part its rows
// and bound it.
std::vector<PageTable> ExtractTables(std::vector<Line>& lines, const Box& page_box,
                                     const std::vector<Shape>& shapes);

// What the page's tables and pictures place among its lines, for ordering
// the lines around them (OrderPageAround): a table or a picture set across
// the page's text columns ends the band of columns above it.
std::vector<PlacedBox> PlacedBoxes(const std::vector<PageTable>& tables,
                                   const std::vector<PageImage>& pictures);

}  // namespace pdf
