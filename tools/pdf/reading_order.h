// Reading order of one page: finds column gutters, cuts the page into bands
// at rows that cross a gutter (titles, rows of a wide table, read across
// whole), and reads each band column by column, top to bottom. Pieces of one
// row inside a column (a line cut at a wide justification gap) are joined
// again; an overfull line given as one with the next column's words set over
// its end is cut at the gutter.
#pragma once

#include <vector>

#include "reader/page_data.h"

namespace pdf {

// A vertical strip free of text between two columns, in page x.
struct Gutter {
  float x0, x1;
};

// The gutters of a page's lines: strips at least `min_width` wide that the
// lines of substantial width avoid (a few may cross: overfull lines, long
// cells of a table across the columns), with columns on either side that
// hold more text than all the lines touching the strip.
std::vector<Gutter> FindGutters(const std::vector<Line>& lines, float min_width);

// The gutters of a page at its usual text size.
std::vector<Gutter> PageGutters(const std::vector<Line>& lines);

// How far past a gutter's edges (ems) a line or a rule reaches well into the
// columns on both sides: further than long code running into the gutter.
inline constexpr float kGutterReachEm = 3;

// Whether a line reaches well into the columns on both sides of a gutter (a
// title, a wide caption): it ends the band of columns above it; a line that
// only runs into the gutter (long code in a narrow column) does not.
bool Spans(const Line& l, const Gutter& g);

// The page's lines in reading order, with Line::column set.
std::vector<Line> OrderPage(std::vector<Line> lines);

// A block set on the page apart from its lines (a table, a picture), with
// the size of the text in it or near it (0: the page's usual size).
struct PlacedBox {
  Box box;
  float size = 0;
};

// The page's lines in reading order, each placed box standing in as one
// line across its width: one set across the columns ends their band, as a
// wide line does, so the columns above it read before those below.
std::vector<Line> OrderPageAround(std::vector<Line> lines, const std::vector<PlacedBox>& boxes);

// Joins pieces of the same row (same baseline, small gap) into one line.
std::vector<Line> JoinRowPieces(std::vector<Line> lines);

}  // namespace pdf
