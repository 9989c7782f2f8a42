// Text as it may appear in the XML we write: valid UTF-8, no characters that
// XML forbids, markup characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace doc {

// Appends text escaped for element content and attribute values. Invalid UTF-8
// becomes U+FFFD; control characters other than tab and newline are dropped.
void AppendXmlEscaped(std::string& out, std::string_view text);
std::string XmlEscaped(std::string_view text);

// Decodes one UTF-8 code point at text[pos] and advances pos; returns U+FFFD for
// an invalid sequence (advancing one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace doc
