// Splits RTF bytes into its lexical pieces: group braces, control words with
// their numeric parameter, control symbols, hexadecimal bytes, binary data
// and runs of plain text. Knows nothing of what the words mean.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace doc {

struct RtfToken {
  enum class Kind {
    kGroupStart,
    kGroupEnd,
    kControlWord,    // name, and parameter when has_parameter
    kControlSymbol,  // symbol: a backslash and one character that is not a letter
    kHexByte,        // \'hh: byte
    kBinary,         // \binN: the N bytes that follow, in text
    kText,           // a run of plain bytes (line ends are dropped, as RTF says)
    kEnd,
  };
  Kind kind = Kind::kEnd;
  std::string_view name;
  bool has_parameter = false;
  int parameter = 0;  // clamped to the int range
  char symbol = 0;
  unsigned char byte = 0;
  std::string_view text;
};

// Reads tokens from bytes, which must outlive the tokenizer. Never fails: a
// broken file reads as the tokens it holds (a lone backslash at the end is
// dropped, \bin longer than what is left takes what is left).
class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view bytes) : bytes_(bytes) {}

  RtfToken Next();
  // How far the tokenizer has come, in bytes.
  std::size_t position() const { return pos_; }

 private:
  RtfToken ReadControl();

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace doc
