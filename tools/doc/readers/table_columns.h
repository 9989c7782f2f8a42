// Tidying a table's grid: some writers (LibreOffice's HTML among them) add
// a column of no width where two cell edges almost meet, which the cells
// around it span across.
#pragma once

#include <vector>

#include "../model.h"

namespace doc {

// Takes out the columns that the writer gave no width (zero_width, by grid
// column) and in which no cell stands alone, narrowing the spans of the
// cells across them; the table reads the same with fewer columns. Tables
// larger than any real one are left as they are.
void DropEmptyColumns(Table& table, const std::vector<bool>& zero_width);

}  // namespace doc
