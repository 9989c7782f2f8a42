// The character set of an HTML page, found the way browsers find it: a
// byte order mark, else the charset its first bytes declare (a meta
// element, an XML declaration), else UTF-8 when the bytes are valid UTF-8,
// else Windows-1252.
#pragma once

#include <string>
#include <string_view>

#include "code_page.h"

namespace doc {

// The page as UTF-8, without a byte order mark.
std::string DecodeHtml(std::string_view bytes, CodePageDecoder& decoder);

}  // namespace doc
