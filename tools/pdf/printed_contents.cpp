#include "printed_contents.h"

#include <algorithm>
#include <regex>

namespace pdf {

bool IsContentsLine(const std::string& text) {
  // Leaders have four dots at least; counting them first spares most lines
  // the regular expression.
  if (std::count(text.begin(), text.end(), '.') < 4) return false;
  static const std::regex entry(R"((\.\s?){4,}\s*([0-9]{1,5}|[ivxlcdm]{1,8})\s*$)",
                                std::regex::icase);
  return std::regex_search(text, entry);
}

namespace {

bool IsContentsBlock(const TextBlock& b) {
  if (b.lines.empty() || b.kind == BlockKind::kCode) return false;
  size_t entries = static_cast<size_t>(std::count_if(
      b.lines.begin(), b.lines.end(), [](const Line& l) { return IsContentsLine(l.Text()); }));
  return entries * 2 > b.lines.size();
}

}  // namespace

void DropPrintedContents(std::vector<TextBlock>& blocks) {
  // Contents stand in the front matter; entries with leaders further on
  // belong to an index, which stays.
  std::vector<bool> drop(blocks.size(), false);
  for (size_t i = 0; i < blocks.size() / 4; ++i) drop[i] = IsContentsBlock(blocks[i]);
  // The title just before a run of entries.
  for (size_t i = 0; i + 1 < blocks.size(); ++i) {
    if (!drop[i] && drop[i + 1] && blocks[i].kind == BlockKind::kHeading) drop[i] = true;
  }
  size_t k = 0;
  std::erase_if(blocks, [&](const TextBlock&) { return drop[k++]; });
}

}  // namespace pdf
