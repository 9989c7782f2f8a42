// The text encodings of Word's binary files: UTF-16 (little-endian) and the
// Windows code page 1252 of 8-bit text (code_page.h reads the others).
#pragma once

#include <string>
#include <string_view>

namespace doc {

// The character a Windows-1252 byte stands for (the five unassigned bytes
// stand for the control codes of the same value).
char32_t FromWindows1252(unsigned char byte);

// Appends UTF-16LE bytes as UTF-8; an unpaired surrogate becomes U+FFFD and
// an odd last byte is ignored.
void AppendUtf16Le(std::string& out, std::string_view bytes);
void AppendUtf16(std::string& out, std::u16string_view units);
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace doc
