#include "lists.h"

#include <cctype>
#include <regex>

namespace pdf {

namespace {

// Whether `c`, the first byte after the leading spaces, can begin a marker:
// a digit, a lower-case letter, "(", "*", "-", or the first byte of one of
// the bullets and dashes below (all of them U+00B7 or U+2000 and above).
// Most lines fail this, and the regular expression is dear.
bool CanStartMarker(unsigned char c) {
  return std::isdigit(c) || std::islower(c) || c == '(' || c == '*' || c == '-' || c == 0xC2 ||
         c == 0xE2;
}

}  // namespace

ListMarker SplitListMarker(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\n\v\f\r");
  if (first == std::string::npos || !CanStartMarker(static_cast<unsigned char>(text[first])))
    return {"", text};
  static const std::regex marker(
      R"(^\s*(•|◦|▪|▫|‣|∙|·|●|○|■|□|–|—|\*|-|\(?\d{1,3}[.)]|\(?[a-z][.)]|\(?[ivxlc]{1,5}[.)]|\([a-z\d]{1,4}\))\s+)");
  std::smatch m;
  if (!std::regex_search(text, m, marker)) return {"", text};
  return {m[1].str(), m.suffix().str()};
}

bool StartsWithListMarker(const std::string& text) {
  ListMarker m = SplitListMarker(text);
  return !m.marker.empty() && !m.rest.empty();
}

void MarkListItems(std::vector<TextBlock>& blocks) {
  std::vector<float> indents;  // marker x of each open depth
  for (TextBlock& b : blocks) {
    if (b.kind != BlockKind::kParagraph || !StartsWithListMarker(b.lines.front().Text())) {
      if (b.kind != BlockKind::kListItem) indents.clear();
      continue;
    }
    float x = b.lines.front().box.x0;
    float em = b.lines.front().DominantSize();
    while (!indents.empty() && x < indents.back() - 0.8f * em) indents.pop_back();
    if (indents.empty() || x > indents.back() + 0.8f * em) indents.push_back(x);
    b.kind = BlockKind::kListItem;
    b.level = static_cast<int>(indents.size());
  }
}

}  // namespace pdf
