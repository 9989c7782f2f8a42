/*
 * Converts Word's legacy text to UTF-8: FromWindows1252 maps single bytes, and both UTF-16 readers
 * feed code units to AppendUnits, which joins surrogate pairs before AppendUtf8.
 */
#include "legacy_text.h"

#include "../xml_text.h"

namespace doc {

char32_t FromWindows1252(unsigned char byte) {
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only bytes 0x80 to 0x9F go through the table; every other byte is its own code point, as in
  // Latin-1.
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

namespace {

// Appends count UTF-16 code units, unit(i) giving each, as UTF-8.
template <typename Unit>
void AppendUnits(std::string& out, std::size_t count, Unit&& unit) {
  for (std::size_t i = 0; i < count; ++i) {
    char32_t code = unit(i);
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < count) {
      char32_t low = unit(i + 1);
      if (low >= 0xDC00 && low < 0xE000) {
        // For example 0xD83D then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A high surrogate that is last or lacks a low partner, and any lone low surrogate, become
    // U+FFFD.
    AppendUtf8(out, code >= 0xD800 && code < 0xE000 ? 0xFFFD : code);
  }
}

}  // namespace

void AppendUtf16Le(std::string& out, std::string_view bytes) {
  AppendUnits(out, bytes.size() / 2, [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  });
}

void AppendUtf16(std::string& out, std::u16string_view units) {
  AppendUnits(out, units.size(), [&](std::size_t i) { return static_cast<char32_t>(units[i]); });
}

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  AppendUtf16Le(out, bytes);
  return out;
}

}  // namespace doc
