// Text in legacy character sets (the Windows and Mac code pages, the
// encodings HTML pages declare) converted to UTF-8 through the C library's
// iconv.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace doc {

constexpr int kWindowsLatin1 = 1252;

// Keeps one converter per character set for the reading of one document.
// Not thread-safe; bytes that are not valid in their character set become
// U+FFFD, so the result is always valid UTF-8.
class CodePageDecoder {
 public:
  CodePageDecoder() = default;
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // bytes in a Windows code page number (1252, 1251, 932, 10000 for Mac
  // Roman, 65001 for UTF-8, ...). An unknown number reads as 1252.
  std::string Decode(std::string_view bytes, int code_page);
  // bytes in a character set named the way HTML and XML name them
  // ("windows-1252", "iso-8859-1", "shift_jis", "utf-16le"), or nothing when
  // the name is not one we know.
  std::optional<std::string> DecodeNamed(std::string_view bytes, std::string_view charset);

 private:
  // The converter from the iconv name, or null when iconv has none.
  void* Converter(const std::string& iconv_name);
  std::string Convert(void* converter, std::string_view bytes);

  std::map<std::string, void*> converters_;
};

// The Windows code page of an RTF or Word font character set (\fcharsetN),
// or 0 when the character set names none (the default, symbol fonts).
int CodePageOfCharset(int charset);

}  // namespace doc
