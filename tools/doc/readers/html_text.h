// The text and block structure of an HTML fragment, read without a full HTML
// parser: for HTML that a DOCX package carries as an alternative format chunk.
#pragma once

#include <string_view>

#include "../model.h"

namespace doc {

// Headings (h1-h6), paragraphs (p, div, table cells and the like), list items
// (ul, ol) and line breaks (br), with character references decoded and white
// space collapsed. Scripts, styles, the head and comments are left out, and
// nothing is fetched. Text that is not valid UTF-8 is read as Latin-1.
// Reads in one pass without recursion, whatever the nesting.
Blocks HtmlTextBlocks(std::string_view html);

}  // namespace doc
