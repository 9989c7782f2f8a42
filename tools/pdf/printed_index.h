// A printed index (entries ending in page numbers, usually at the back and
// often in two columns) leaves the reading order and becomes the document's
// linked index: every page number links to the start of the page it names.
// The index is found under a heading that names it, or as the run of entry
// lines that ends the document; a page number counts only when the document
// has a page of that label, so years and other figures do not make entries.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "text_blocks.h"

namespace pdf {

// Zero-based page index by printed label (lower-cased), for IndexReferences.
using PagesByLabel = std::map<std::string, int>;

// Every page's label, lower-cased; a page without one is known by its number.
PagesByLabel PagesByPrintedLabel(const std::vector<Page>& pages);

// One page number at the end of an index entry: its bytes in the line's
// text and the page it names (the first page of a range "12–15").
struct PageReference {
  size_t begin = 0, end = 0;
  int page = -1;
};

// The page numbers an index entry line ends with ("apples, 12, 40–42"), in
// order; empty when the line is not an entry (no words before the numbers,
// or a number no page has).
std::vector<PageReference> IndexReferences(const std::string& text, const PagesByLabel& pages);

// Takes the printed index out of blocks and returns it: its heading, then
// one paragraph per line, each page number a span whose link target is the
// top of the page it names.
std::vector<TextBlock> TakePrintedIndex(std::vector<TextBlock>& blocks, const PagesByLabel& pages);

}  // namespace pdf
