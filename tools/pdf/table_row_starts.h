// Where a table's rows start when no rule or spacing marks them: text in a
// cell wraps to its next line only when the line is full.
#pragma once

#include <vector>

#include "reader/page_data.h"

namespace pdf {

// A table line's text in one column.
struct CellLine {
  const Line* first = nullptr;  // its leftmost piece
  const Line* last = nullptr;   // its rightmost piece
};

// Whether a table line starts a new row. Text only wraps to the next line
// when that line is full, so a column's text starts a new cell when its line
// above holds none, or when its first word would have fitted, with room to
// spare, at the end of the line above (within `right_edge`, the farthest the
// column's text reaches) and that line does not end in a hyphen. A line
// where no column starts a cell is still a new row when it fills every
// column: all cells of a row seldom wrap together.
bool StartsRow(const std::vector<CellLine>& above, const std::vector<CellLine>& line,
               const std::vector<float>& right_edge);

}  // namespace pdf
