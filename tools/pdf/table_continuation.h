// Tables continued over a page or text column break, joined into one. A
// table that ends its page (nothing below it, nor in a column to its right)
// goes on in a table that begins the next page (nothing above it, nor in a
// column to its left) when their columns line up: as many, each overlapping
// its fellow, measured from each table's left edge. The same holds on one
// page for a table closing a text column and one opening a column to its
// right. The continuation's first row is dropped when it repeats the
// table's first row (a header set again on each page); the row that goes on
// from a row the page cut (PageTable::open_bottom) joins it cell by cell.
#pragma once

#include <vector>

#include "page_layout.h"
#include "reader/page_data.h"

namespace pdf {

// `layouts[p].tables` are page p's tables; `pages[p]` holds the lines and
// images left around them. A continuation's rows move into the table it
// continues, and the continuation leaves its page's list. The lines keep
// their pages, so the rows of a joined table tell where each page begins.
void JoinContinuedTables(std::vector<PageLayout>& layouts, const std::vector<Page>& pages);

}  // namespace pdf
