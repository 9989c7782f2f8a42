#include "lists.h"

#include <regex>

namespace pdf {

ListMarker SplitListMarker(const std::string& text) {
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
