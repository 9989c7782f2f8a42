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

bool IsPageNumber(const std::string& text) {
  static const std::regex number(R"([0-9]{1,5}|[ivxlcdm]{1,8})", std::regex::icase);
  return std::regex_match(text, number);
}

namespace {

// A contents entry set without leaders: a title, then its page number
// apart at the end of the line.
bool EndsInPageNumber(const std::string& text) {
  size_t space = text.find_last_of(' ', text.find_last_not_of(' '));
  if (space == std::string::npos) return false;
  std::string last = text.substr(space + 1);
  last.erase(last.find_last_not_of(' ') + 1);
  return IsPageNumber(last) && text.find_first_not_of(' ') < space;
}

bool IsContentsBlock(const TextBlock& b) {
  if (b.lines.empty() || b.kind == BlockKind::kCode) return false;
  size_t entries = static_cast<size_t>(std::count_if(
      b.lines.begin(), b.lines.end(), [](const Line& l) { return IsContentsLine(l.Text()); }));
  return entries * 2 > b.lines.size();
}

// Whether every entry of `b` names a page at or after the block's own page,
// in order: a chapter's own contents. An index lists pages in the order of
// its words, most of them behind it.
bool PointsAhead(const TextBlock& b, const PagesByLabel& pages) {
  int last = b.page;
  for (const Line& l : b.lines) {
    std::vector<PageReference> refs = IndexReferences(l.Text(), pages);
    if (refs.empty() || refs.back().page < last) return false;
    last = refs.back().page;
  }
  return true;
}

}  // namespace

void DropPrintedContents(std::vector<TextBlock>& blocks, const PagesByLabel& pages) {
  // Contents stand in the front matter, or at the head of a chapter naming
  // the pages ahead; entries with leaders elsewhere belong to an index,
  // which stays.
  std::vector<bool> drop(blocks.size(), false);
  size_t front = blocks.size() / 4;
  for (size_t i = 0; i < blocks.size(); ++i) {
    drop[i] = IsContentsBlock(blocks[i]) && (i < front || PointsAhead(blocks[i], pages));
  }
  // Entries without leaders (a chapter's title in bold, say) among the
  // entries with them.
  auto unled_entry = [&](size_t i) {
    const TextBlock& b = blocks[i];
    return !drop[i] && !b.lines.empty() && b.kind != BlockKind::kCode &&
           std::all_of(b.lines.begin(), b.lines.end(),
                       [](const Line& l) { return EndsInPageNumber(l.Text()); });
  };
  for (size_t i = 1; i < blocks.size(); ++i) drop[i] = drop[i] || (drop[i - 1] && unled_entry(i));
  for (size_t i = blocks.size(); i-- > 1;)
    drop[i - 1] = drop[i - 1] || (drop[i] && unled_entry(i - 1));
  // The title just before a run of entries.
  for (size_t i = 0; i + 1 < blocks.size(); ++i) {
    if (!drop[i] && drop[i + 1] && blocks[i].kind == BlockKind::kHeading) drop[i] = true;
  }
  size_t k = 0;
  std::erase_if(blocks, [&](const TextBlock&) { return drop[k++]; });
}

}  // namespace pdf
