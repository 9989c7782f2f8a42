/*
 * Guesses how bytes of unknown origin are encoded and returns them as UTF-8. DecodeUnknownText
 * tries a byte order mark, then the UTF-16 heuristic, and passes either result to the decoder by
 * name. Otherwise it strips any mark, keeps valid UTF-8 as it is and falls back to Windows-1252.
 */
#include "text_decoding.h"

#include <algorithm>

namespace doc {
namespace {

// How much of the start is enough to tell UTF-16 without a mark.
constexpr std::size_t kSample = 4096;

}  // namespace

std::string_view ByteOrderMark(std::string_view bytes, std::size_t& length) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    length = 3;
    return "UTF-8";
  }
  if (bytes.substr(0, 2) == "\xFF\xFE") {
    length = 2;
    return "UTF-16LE";
  }
  if (bytes.substr(0, 2) == "\xFE\xFF") {
    length = 2;
    return "UTF-16BE";
  }
  length = 0;
  return {};
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || c == 0xC0 || c == 0xC1 || c > 0xF4) return false;
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

std::string_view UnmarkedUtf16(std::string_view bytes) {
  // At most kSample bytes are sampled, rounded down to even so that each step reads a whole pair;
  // fewer than two pairs is too little to judge.
  std::size_t n = std::min(bytes.size(), kSample) & ~std::size_t{1};
  if (n < 4) return {};
  std::size_t zero_even = 0, zero_odd = 0;
  for (std::size_t i = 0; i < n; i += 2) {
    if (bytes[i] == 0) ++zero_even;
    if (bytes[i + 1] == 0) ++zero_odd;
  }
  // Example: "A\0B\0" gives 2 pairs, zero_odd 2 and zero_even 0; 2*10 >= 2*7 and 0 < 2, so it is
  // UTF-16LE. One side needs at least 70% zero bytes and the other under 5%.
  std::size_t pairs = n / 2;
  // Text in a Latin script has a zero in nearly every character's high byte
  // and almost never in its low byte.
  if (zero_odd * 10 >= pairs * 7 && zero_even * 20 < pairs) return "UTF-16LE";
  if (zero_even * 10 >= pairs * 7 && zero_odd * 20 < pairs) return "UTF-16BE";
  return {};
}

std::string DecodeUnknownText(std::string_view bytes, CodePageDecoder& decoder) {
  std::size_t mark_length = 0;
  std::string_view charset = ByteOrderMark(bytes, mark_length);
  // UTF-16 is tried before the UTF-8 check because Latin UTF-16 holds only zeros and bytes below
  // 0x80, which IsValidUtf8 accepts.
  if (charset.empty()) charset = UnmarkedUtf16(bytes);
  if (!charset.empty() && charset != "UTF-8") {
    if (std::optional<std::string> text = decoder.DecodeNamed(bytes.substr(mark_length), charset))
      return *text;
  }
  // A UTF-8 mark, or a named decode that fails, reaches this point, and the mark is dropped before
  // the checks.
  bytes.remove_prefix(mark_length);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return decoder.Decode(bytes, kWindowsLatin1);
}

}  // namespace doc
