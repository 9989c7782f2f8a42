// Program listings printed with line numbers in the margin: a column of
// consecutive small integers on lines next to each other, beside lines that
// read as code though set in a text font (most of them carry program
// punctuation). Taken out of the page's lines before the table passes, which
// would read the numbers and the code as two columns of a table. The code
// is kept line by line; the numbers go. A code font's lines stay for the
// code pass, which keeps them whole.
#pragma once

#include <vector>

#include "reader/page_data.h"

namespace pdf {

struct PageListing {
  Box box;                  // the listing with its numbers
  std::vector<Line> lines;  // the code lines, top to bottom, numbers left out
};

// Takes the numbered listings' lines (numbers and code) out of `lines` and
// returns the listings, top first.
std::vector<PageListing> ExtractNumberedListings(std::vector<Line>& lines);

}  // namespace pdf
