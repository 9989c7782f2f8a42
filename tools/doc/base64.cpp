/*
 * Decodes base64, accepting both '+' '/' and '-' '_' digits, skipping white space and ignoring
 * everything from the first '='.
 */
#include "base64.h"

namespace doc {
namespace {

int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;  // '-' and '_' in the form for addresses
  if (c == '/' || c == '_') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') break;
    int value = DigitValue(c);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(value);
    // Each four digits fill 24 bits, which are emitted as three bytes, highest first.
    if (++count == 4) {
      bytes += static_cast<char>((bits >> 16) & 0xFF);
      bytes += static_cast<char>((bits >> 8) & 0xFF);
      bytes += static_cast<char>(bits & 0xFF);
      bits = 0;
      count = 0;
    }
  }
  // One leftover digit is only 6 bits, less than a byte; two digits give one byte, e.g. "QQ" is 16
  // and 16, bits 1040, shifted right 4 gives 65, 'A'.
  if (count == 1) return std::nullopt;
  if (count >= 2) bytes += static_cast<char>((bits >> (count == 2 ? 4 : 10)) & 0xFF);
  if (count == 3) bytes += static_cast<char>((bits >> 2) & 0xFF);
  return bytes;
}

}  // namespace doc
