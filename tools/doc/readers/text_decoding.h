// Finding how text bytes of unknown origin are encoded: a byte order mark,
// valid UTF-8, UTF-16 without a mark, else a legacy 8-bit code page.
#pragma once

#include <string>
#include <string_view>

#include "code_page.h"

namespace doc {

// The character set a byte order mark at the start of bytes names ("UTF-8",
// "UTF-16LE", "UTF-16BE"), or empty; length is set to the mark's length.
std::string_view ByteOrderMark(std::string_view bytes, std::size_t& length);

bool IsValidUtf8(std::string_view bytes);

// The UTF-16 form of bytes that have no byte order mark but look like
// UTF-16 (most characters Latin, so every other byte is zero), or empty.
std::string_view UnmarkedUtf16(std::string_view bytes);

// The bytes as UTF-8, without a byte order mark: by their mark, as UTF-8
// when they are valid UTF-8, as UTF-16 when they look like it, else in
// Windows-1252, the code page most 8-bit documents were written in.
std::string DecodeUnknownText(std::string_view bytes, CodePageDecoder& decoder);

}  // namespace doc
