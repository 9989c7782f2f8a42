#include "section_numbers.h"

#include <algorithm>
#include <iterator>
#include <regex>

namespace pdf {

namespace {

// How many sections may be missing between two that follow on (a heading
// the layout merged into its paragraph, or one set on a page of pictures).
constexpr int kMissedSections = 2;

bool IsStart(const SectionNumber& n) {
  for (int p : n.parts) {
    if (p > 1) return false;
  }
  return true;
}

}  // namespace

std::optional<SectionNumber> ParseSectionNumber(const std::string& text) {
  static const std::regex numbered(R"(^\s*(\d{1,3}(?:\.\d{1,3})*)\.?\s+\(?[A-Za-z\x80-\xff])");
  static const std::regex lettered(
      R"(^\s*(?:Appendix\s+)?([A-Z])((?:\.\d{1,3})*)\.?\s+\(?[A-Za-z\x80-\xff])");
  static const std::regex appendix_word(R"(^\s*Appendix\s+[A-Z]\b)");
  std::smatch m;
  SectionNumber n;
  std::string rest;
  if (std::regex_search(text, m, numbered)) {
    rest = m[1].str();
  } else if (std::regex_search(text, m, lettered) &&
             (m[2].length() > 0 || std::regex_search(text, appendix_word))) {
    // A lone capital opens many a sentence ("A note on ..."): only "A.1" or
    // "Appendix A" number an appendix.
    n.appendix = true;
    n.parts.push_back(m[1].str()[0] - 'A' + 1);
    rest = m[2].str();
    if (!rest.empty()) rest.erase(0, 1);
  } else {
    return std::nullopt;
  }
  size_t at = 0;
  while (at < rest.size()) {
    size_t dot = rest.find('.', at);
    n.parts.push_back(std::stoi(rest.substr(at, dot - at)));
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  return n;
}

bool FollowsOn(const SectionNumber& last, const SectionNumber& next) {
  if (next.appendix && !last.appendix) return next.parts.front() == 1 && next.Depth() == 1;
  if (next.appendix != last.appendix) return false;
  int depth = next.Depth();
  if (depth > last.Depth() + 1) return false;
  for (int i = 0; i + 1 < depth; ++i) {
    if (next.parts[i] != last.parts[i]) return false;
  }
  int step = next.parts.back() - (depth <= last.Depth() ? last.parts[depth - 1] : 0);
  return step >= 1 && step <= 1 + kMissedSections;
}

std::vector<bool> CountingUp(const std::vector<std::optional<SectionNumber>>& numbers) {
  // Every number goes on the chain it follows on that grew last, or starts
  // one; a stray start ("1." of a bold list) leaves the sections' chain
  // open, and a printed contents' chain ends where the sections begin again.
  std::vector<std::vector<size_t>> chains;
  std::vector<size_t> grown;  // chain indexes, the last grown last
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (!numbers[i]) continue;
    auto follows = std::find_if(grown.rbegin(), grown.rend(), [&](size_t c) {
      return FollowsOn(*numbers[chains[c].back()], *numbers[i]);
    });
    size_t chain = chains.size();
    if (follows != grown.rend()) {
      chain = *follows;
      grown.erase(std::next(follows).base());
    } else if (IsStart(*numbers[i])) {
      chains.emplace_back();
    } else {
      continue;
    }
    chains[chain].push_back(i);
    grown.push_back(chain);
  }
  std::vector<bool> kept(numbers.size(), false);
  // The longest chain is the document's sections; of equal ones the later
  // (the text after its contents).
  const std::vector<size_t>* longest = nullptr;
  for (const auto& c : chains) {
    if (!longest || c.size() >= longest->size()) longest = &c;
  }
  if (longest) {
    for (size_t i : *longest) kept[i] = true;
  }
  return kept;
}

}  // namespace pdf
