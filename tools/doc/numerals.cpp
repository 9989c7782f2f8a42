#include "numerals.h"

#include <utility>

namespace doc {

std::string RomanNumeral(long long number, bool upper) {
  if (number < 1 || number > 3999) return {};
  static const std::pair<int, const char*> kDigits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::string text;
  for (const auto& [value, digits] : kDigits) {
    for (; number >= value; number -= value) text += digits;
  }
  if (upper) {
    for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string LetterNumeral(long long number, bool upper) {
  if (number < 1 || number > 26LL * kMaxLetterRepeats) return {};
  char letter = static_cast<char>((upper ? 'A' : 'a') + (number - 1) % 26);
  return std::string(static_cast<size_t>((number - 1) / 26 + 1), letter);
}

}  // namespace doc
