/*
 * Converts between UTF-8 and code points, and builds case folding, splitting and boolean parsing
 * on that. ToLower decodes the text, lowers ASCII and the Latin-1 capitals, and encodes it again.
 * ParseBooleanText uses ToLower for the two words and a regex for numbers, and throws TypeMismatch
 * for anything else.
 */
#include "common/text.h"

#include <cctype>
#include <cstdlib>
#include <regex>

#include "common/runtime_error.h"

namespace qv {

std::u32string ToCodePoints(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the number of continuation bytes and its low bits start the code point.
    // For 0xC3 0xA9: 0xC3 & 0x1F = 3, then (3 << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = 0xE9.
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0   ? lead
                    : extra == 1 ? lead & 0x1F
                    : extra == 2 ? lead & 0x0F
                                 : lead & 0x07;
    if (lead >= 0x80 && lead < 0xC0) extra = 0, code = 0xFFFD;  // stray continuation byte
    size_t j = i + 1;
    // A sequence cut short by the end of the text yields only the bits gathered so far.
    for (; extra > 0 && j < utf8.size(); --extra, ++j)
      code = (code << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    out += code;
    i = j;
  }
  return out;
}

std::string FromCodePoints(const std::u32string& codePoints) {
  std::string out;
  for (char32_t c : codePoints) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

size_t CharacterCount(const std::string& utf8) {
  size_t count = 0;
  for (unsigned char byte : utf8)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}

std::string ToLower(const std::string& utf8) {
  std::u32string codes = ToCodePoints(utf8);
  for (char32_t& c : codes) {
    if (c < 0x80) {
      c = static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    } else if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c += 0x20;
    }
  }
  return FromCodePoints(codes);
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos;
       start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  // The part after the last separator is always added, so "a,b," split at "," gives "a", "b" and
  // "".
  parts.push_back(text.substr(start));
  return parts;
}

namespace {

// A plain decimal number with optional surrounding spaces: sign, digits,
// an optional fraction and exponent. Hexadecimal, "inf" and "nan" are not.
bool IsDecimalNumber(const std::string& text) {
  static const std::regex kDecimal(R"( *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)? *)");
  return std::regex_match(text, kDecimal);
}

}  // namespace

bool ParseBooleanText(const std::string& text) {
  const std::string lower = ToLower(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  // strtod reads the unchanged text and skips leading spaces, so " 0.0 " gives false and "2" gives
  // true.
  if (IsDecimalNumber(text)) return std::strtod(text.c_str(), nullptr) != 0;
  throw TypeMismatch();
}

}  // namespace qv
