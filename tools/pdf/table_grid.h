// Tables drawn as grids: a rule on every side of every cell, as a browser or
// a word processor draws cell borders (stroked lines or thin filled boxes,
// often one short segment per cell side). The page's thin horizontal and
// vertical rules that meet make a lattice; where an inner rule is missing,
// the cells on either side are one merged cell. A closed lattice of at least
// two rows and two columns whose text lies wholly inside its cells is a
// table; each cell's lines are read top to bottom, the pieces of one row
// joined left to right. Runs before the table pass that reads rows of text,
// so that a grid's wrapped cell text never reaches it.
#pragma once

#include <vector>

#include "reader/page_data.h"
#include "tables.h"

namespace pdf {

// Takes the grid tables' lines out of `lines` and returns the tables, top
// first. A merged cell's lines go to its top left place, the places it
// covers besides are left empty, and it is listed in PageTable::merged.
std::vector<PageTable> ExtractGridTables(std::vector<Line>& lines,
                                         const std::vector<Shape>& shapes);

}  // namespace pdf
