// A printed table of contents (entries with dot leaders and page numbers)
// is not kept as text: the e-book's own table of contents replaces it. Its
// title ("Contents", "Table of Contents") goes with it. Contents are found
// in the first quarter of the document, and further on where every entry
// names a page at or after its own, in order (a chapter's own contents): an
// index, listing pages mostly behind it, stays. Entries
// set without leaders (a title, its page number apart) go with the entries
// with leaders beside them.
#pragma once

#include <string>
#include <vector>

#include "printed_index.h"
#include "text_blocks.h"

namespace pdf {

void DropPrintedContents(std::vector<TextBlock>& blocks, const PagesByLabel& pages);

// True for a contents line: text, a run of leader dots, a page number.
bool IsContentsLine(const std::string& text);

// True for a page number: arabic, or roman as front matter is numbered.
bool IsPageNumber(const std::string& text);

}  // namespace pdf
