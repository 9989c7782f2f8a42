/*
 * Next skips line ends and NUL bytes, then returns a brace, a control sequence read by
 * ReadControl, or a run of text that stops at the next backslash, brace, line end or NUL. The name
 * and text of a token are views into bytes_, so they are valid only as long as bytes_ is. Once the
 * input is used up, the token is kEnd.
 */
#include "rtf_tokenizer.h"

#include <climits>

#include "../hex_digit.h"

namespace doc {
namespace {

// Longer names and parameters are not RTF; the rest of them reads as text.
constexpr std::size_t kMaxNameLength = 32;
// Ten digits cannot overflow a long long, and the value is clamped to int after.
constexpr std::size_t kMaxDigits = 10;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

RtfToken RtfTokenizer::Next() {
  while (pos_ < bytes_.size() &&
         (bytes_[pos_] == '\r' || bytes_[pos_] == '\n' || bytes_[pos_] == 0))
    ++pos_;
  RtfToken token;
  if (pos_ >= bytes_.size()) return token;
  char c = bytes_[pos_];
  if (c == '{' || c == '}') {
    ++pos_;
    token.kind = c == '{' ? RtfToken::Kind::kGroupStart : RtfToken::Kind::kGroupEnd;
    return token;
  }
  if (c == '\\') return ReadControl();
  std::size_t start = pos_;
  while (pos_ < bytes_.size()) {
    char next = bytes_[pos_];
    if (next == '\\' || next == '{' || next == '}' || next == '\r' || next == '\n' || next == 0)
      break;
    ++pos_;
  }
  token.kind = RtfToken::Kind::kText;
  token.text = bytes_.substr(start, pos_ - start);
  return token;
}

RtfToken RtfTokenizer::ReadControl() {
  RtfToken token;
  ++pos_;  // the backslash
  // A lone backslash at the very end returns the default kEnd token.
  if (pos_ >= bytes_.size()) return token;
  char c = bytes_[pos_];
  if (!IsLetter(c)) {
    ++pos_;
    if (c == '\'') {
      int high = pos_ < bytes_.size() ? HexDigitValue(bytes_[pos_]) : -1;
      int low = pos_ + 1 < bytes_.size() ? HexDigitValue(bytes_[pos_ + 1]) : -1;
      if (high >= 0 && low >= 0) {
        pos_ += 2;
        token.kind = RtfToken::Kind::kHexByte;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
      }
      // Only the backslash and quote are consumed, so "\'g1" gives an empty text token and then
      // "g1" as text.
      token.kind = RtfToken::Kind::kText;  // a broken escape is dropped
      return token;
    }
    // A backslash before a line end is a paragraph mark, as \par.
    if (c == '\r' || c == '\n') {
      token.kind = RtfToken::Kind::kControlWord;
      token.name = "par";
      return token;
    }
    token.kind = RtfToken::Kind::kControlSymbol;
    token.symbol = c;
    return token;
  }
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && IsLetter(bytes_[pos_]) && pos_ - start < kMaxNameLength) ++pos_;
  token.kind = RtfToken::Kind::kControlWord;
  token.name = bytes_.substr(start, pos_ - start);
  // A minus sign counts only when a digit follows, so in "\li-x" the '-' stays as text.
  bool negative = pos_ + 1 < bytes_.size() && bytes_[pos_] == '-' && IsDigit(bytes_[pos_ + 1]);
  if (negative) ++pos_;
  std::size_t digits_start = pos_;
  long long value = 0;
  // Digits past the tenth are left for the next token, which reads them as text.
  while (pos_ < bytes_.size() && IsDigit(bytes_[pos_]) && pos_ - digits_start < kMaxDigits) {
    value = value * 10 + (bytes_[pos_] - '0');
    ++pos_;
  }
  if (pos_ > digits_start) {
    token.has_parameter = true;
    if (negative) value = -value;
    // "\li99999999999" reads ten digits, 9999999999, which clamps to INT_MAX.
    token.parameter = static_cast<int>(value < INT_MIN   ? INT_MIN
                                       : value > INT_MAX ? INT_MAX
                                                         : value);
  }
  // One space after the word is consumed, even when there is no parameter.
  if (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;  // the delimiting space
  if (token.name == "bin" && token.has_parameter) {
    // A negative length reads as 0, and a length past the end takes only what is left.
    std::size_t length = token.parameter > 0 ? static_cast<std::size_t>(token.parameter) : 0;
    if (length > bytes_.size() - pos_) length = bytes_.size() - pos_;
    token.kind = RtfToken::Kind::kBinary;
    token.text = bytes_.substr(pos_, length);
    pos_ += length;
  }
  return token;
}

}  // namespace doc
