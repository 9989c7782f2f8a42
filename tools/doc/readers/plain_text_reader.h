// Reads plain text: UTF-8, UTF-16 with a byte order mark, or a legacy 8-bit
// code page. Blank lines separate paragraphs; the lines of a paragraph join
// with spaces, as text files wrap lines for the screen they were written on.
#pragma once

#include <string>
#include <string_view>

#include "../model.h"

namespace doc {

// Throws DocError(kBadInput) naming display_name for more paragraphs than
// any real document has.
Document ReadPlainText(std::string_view bytes, const std::string& display_name);

}  // namespace doc
