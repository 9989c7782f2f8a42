// Pages whose text runs mainly right to left are read as their mirror image.
// The layout passes are written for text that starts on the left: columns
// read from the left, first-line indents and short last lines measured from
// the left, a table's first column the leftmost. Mirrored, a right-to-left
// page reads its columns from the right, its tables from their right-hand
// column, and its paragraphs' indents and last lines are found where they
// are. Only positions change: the text is already in logical order
// (reader/logical_order.h). Nothing after the passes needs a position on
// the page.
#pragma once

#include <vector>

#include "reader/page_data.h"

namespace pdf {

// Whether most of the page's letters are right to left.
bool RunsRightToLeft(const Page& page);

void MirrorRightToLeftPages(std::vector<Page>& pages);

}  // namespace pdf
