// Reads an HTML page (a web page, or a document a word processor saved as
// one, often under a .doc name) into the document model: headings,
// paragraphs, lists (also Word's lists of numbered paragraphs), tables,
// links, emphasis, notes and the pictures the page carries inline (data:
// addresses). Pictures in other files are never fetched: their alternative
// text stands in.
#pragma once

#include <string>
#include <string_view>

#include "../model.h"

namespace doc {

// Reads the page from its bytes in any character set it declares. Throws
// DocError(kBadInput) naming display_name for a page that breaks a limit no
// real page comes near (nesting, number of elements).
Document ReadHtml(std::string_view bytes, const std::string& display_name);

}  // namespace doc
