#include "numbered_listings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>

#include "reading_order.h"
#include "text_measures.h"

namespace pdf {

namespace {

// The line's number when it holds nothing but a small positive integer.
std::optional<int> LineNumber(const Line& l) {
  std::string text = l.Text();
  std::erase(text, ' ');
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int n = std::stoi(text);
  return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// Numbers one above the other: their right edges (numbers set flush right)
// or their left edges line up.
bool Aligned(const Line& a, const Line& b) {
  float em = std::max(a.DominantSize(), b.DominantSize());
  return std::abs(a.box.x1 - b.box.x1) < 0.3f * em || std::abs(a.box.x0 - b.box.x0) < 0.3f * em;
}

// Chains of numbers n, n+1, n+2… down the page, each under the one before,
// at an even step (a blank line of code is numbered too), each first on its
// row.
std::vector<std::vector<size_t>> NumberColumns(const std::vector<Line>& lines) {
  std::vector<std::pair<size_t, int>> numbers;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::optional<int> n = LineNumber(lines[i]);
    if (!n) continue;
    bool first_on_row = std::none_of(lines.begin(), lines.end(), [&](const Line& o) {
      return &o != &lines[i] && SameRow(o, lines[i], kSideBySideRowEm) &&
             o.box.x1 <= lines[i].box.x0;
    });
    if (first_on_row) numbers.push_back({i, *n});
  }
  std::sort(numbers.begin(), numbers.end(), [&](const auto& a, const auto& b) {
    return lines[a.first].baseline < lines[b.first].baseline;
  });
  std::vector<bool> used(numbers.size(), false);
  std::vector<std::vector<size_t>> columns;
  for (size_t s = 0; s < numbers.size(); ++s) {
    if (used[s]) continue;
    std::vector<size_t> chain = {s};
    for (size_t k = s + 1; k < numbers.size(); ++k) {
      const auto& last = numbers[chain.back()];
      if (!used[k] && numbers[k].second == last.second + 1 &&
          lines[numbers[k].first].baseline > lines[last.first].baseline &&
          Aligned(lines[numbers[k].first], lines[last.first])) {
        chain.push_back(k);
      }
    }
    if (chain.size() < 3) continue;
    float least = 1e9f, most = 0;
    for (size_t k = 1; k < chain.size(); ++k) {
      float step =
          lines[numbers[chain[k]].first].baseline - lines[numbers[chain[k - 1]].first].baseline;
      least = std::min(least, step);
      most = std::max(most, step);
    }
    // Numbers on lines next to each other, no line between them.
    if (most > 1.25f * least || most > 2 * lines[numbers[s].first].DominantSize()) continue;
    std::vector<size_t>& column = columns.emplace_back();
    for (size_t k : chain) {
      used[k] = true;
      column.push_back(numbers[k].first);
    }
  }
  return columns;
}

// Code set in a text font: most lines carry program punctuation (a name
// called with parentheses right after it, an assignment, braces, a
// statement's semicolon, a comment mark). Lines in a code font are left to
// the code pass, numbers and all: a count at the start of a program's
// output line is data.
bool ReadsAsCode(const std::vector<Line>& rows) {
  static const std::regex punctuation(R"([A-Za-z0-9_]\(|[;{}=#]|//)");
  if (rows.empty() ||
      std::all_of(rows.begin(), rows.end(), [](const Line& l) { return l.AllFlags(kMonospace); }))
    return false;
  size_t marked = static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [](const Line& l) {
    return std::regex_search(l.Text(), punctuation);
  }));
  return 2 * marked >= rows.size();
}

}  // namespace

std::vector<PageListing> ExtractNumberedListings(std::vector<Line>& lines) {
  std::vector<PageListing> listings;
  std::vector<bool> taken(lines.size(), false);
  std::vector<Gutter> gutters = PageGutters(lines);
  auto column_of = [&](const Line& l) {
    return std::count_if(gutters.begin(), gutters.end(),
                         [&](const Gutter& g) { return l.box.CenterX() > g.x1; });
  };
  for (const std::vector<size_t>& numbers : NumberColumns(lines)) {
    PageListing listing;
    listing.box = lines[numbers.front()].box;
    std::vector<size_t> pieces;
    for (size_t n : numbers) {
      listing.box.Include(lines[n].box);
      for (size_t i = 0; i < lines.size(); ++i) {
        if (!taken[i] && i != n && SameRow(lines[i], lines[n], kSideBySideRowEm) &&
            lines[i].box.x0 >= lines[n].box.x1 && column_of(lines[i]) == column_of(lines[n])) {
          pieces.push_back(i);
        }
      }
    }
    std::vector<Line> code;
    for (size_t i : pieces) code.push_back(lines[i]);
    code = JoinRowPieces(std::move(code));
    if (!ReadsAsCode(code)) continue;
    std::sort(code.begin(), code.end(),
              [](const Line& a, const Line& b) { return a.baseline < b.baseline; });
    for (const Line& l : code) listing.box.Include(l.box);
    for (size_t i : numbers) taken[i] = true;
    for (size_t i : pieces) taken[i] = true;
    listing.lines = std::move(code);
    listings.push_back(std::move(listing));
  }
  RemoveTakenLines(lines, taken);
  std::sort(listings.begin(), listings.end(),
            [](const PageListing& a, const PageListing& b) { return a.box.y0 < b.box.y0; });
  return listings;
}

}  // namespace pdf
