#include "font_style.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "page_data.h"

namespace pdf {

namespace {

bool ContainsAny(const std::string& lower, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return lower.find(w) != std::string::npos; });
}

}  // namespace

std::uint8_t StyleFromFontName(std::string_view name) {
  if (auto plus = name.find('+'); plus != std::string_view::npos && plus == 6) {
    name.remove_prefix(plus + 1);
  }
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  std::uint8_t flags = 0;
  if (ContainsAny(lower, {"bold", "black", "heavy", "semibold", "demi", "cmbx", "-medi"})) {
    flags |= kBold;
  }
  if (ContainsAny(lower, {"italic", "oblique", "cmti", "cmsl", "-ital"})) flags |= kItalic;
  if (ContainsAny(lower, {"mono", "courier", "consol", "menlo", "code", "typewriter", "cmtt",
                          "inconsolata", "fixed", "lucidaconsole", "nimbusmon"})) {
    flags |= kMonospace;
  }
  return flags;
}

}  // namespace pdf
