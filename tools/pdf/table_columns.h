// A table's columns, found from its rows of pieces: the x ranges the pieces
// cover, split at strips that no piece covers (or only one, in a table of
// many rows: a cell's text running over its border), and where cells start
// at one x in many rows though some long words run over the strip before it.
#pragma once

#include <utility>
#include <vector>

#include "reader/page_data.h"

namespace pdf {

// The columns' x ranges, left to right; `rows` are the table's lines, each
// its pieces left to right (at least one row, each with a piece).
std::vector<std::pair<float, float>> TableColumns(
    const std::vector<std::vector<const Line*>>& rows);

// The column a piece starts in (its start is what aligns with the cell's).
size_t ColumnOf(const Line& l, const std::vector<std::pair<float, float>>& columns);

}  // namespace pdf
