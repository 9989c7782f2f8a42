// A printed table of contents (entries with dot leaders and page numbers)
// is not kept as text: the e-book's own table of contents replaces it. Its
// title ("Contents", "Table of Contents") goes with it. Only the first
// quarter of the document is searched: an index at the back stays. Entries
// set without leaders (a title, its page number apart) go with the entries
// with leaders beside them.
#pragma once

#include <string>
#include <vector>

#include "text_blocks.h"

namespace pdf {

void DropPrintedContents(std::vector<TextBlock>& blocks);

// True for a contents line: text, a run of leader dots, a page number.
bool IsContentsLine(const std::string& text);

// True for a page number: arabic, or roman as front matter is numbered.
bool IsPageNumber(const std::string& text);

}  // namespace pdf
