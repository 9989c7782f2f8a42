// Style flags from a font's name (the part after a subset tag "ABCDEF+") and
// the flags the font program declares.
#pragma once

#include <cstdint>
#include <string_view>

namespace pdf {

std::uint8_t StyleFromFontName(std::string_view name);

}  // namespace pdf
