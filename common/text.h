#pragma once
// Small text helpers over UTF-8 strings. Lengths and limits that the program
// states in characters count Unicode code points.
#include <string>
#include <vector>

namespace qv {

std::u32string ToCodePoints(const std::string& utf8);
std::string FromCodePoints(const std::u32string& codePoints);
size_t CharacterCount(const std::string& utf8);

// Lower-cases ASCII and Latin letters (enough for extensions and patterns).
std::string ToLower(const std::string& utf8);

// Splits at every occurrence of the separator; empty parts are kept, so an
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, const std::string& separator);

// The stored boolean texts: "True"/"False" in any letter case, or a number
// (zero is false). Any other text throws the "Type mismatch" failure.
bool ParseBooleanText(const std::string& text);
inline std::string BooleanText(bool value) {
  return value ? "True" : "False";
}

}  // namespace qv
