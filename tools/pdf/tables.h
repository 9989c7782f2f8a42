// Tables: rows of short text pieces aligned in columns. A run of rows holding
// several separate pieces (or two short ones) is a table; its columns are the
// x ranges its pieces cover, separated by empty strips. Rows part below rules
// drawn across the table (a grid), else below wider spacing than a cell's own
// lines, else where most columns begin text together; the lines in between
// continue the cells above them (wrapped cell text). Rules above and below
// bound the table. Found on a page's raw pieces, before reading order joins
// rows.
#pragma once

#include <vector>

#include "page_data.h"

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

}  // namespace pdf
