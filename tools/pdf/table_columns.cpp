#include "table_columns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pdf {

namespace {

// How a table's pieces lie across its width, in 1-point bins.
struct ColumnProfile {
  std::vector<int> cover;   // pieces covering the bin
  std::vector<int> starts;  // pieces starting in it
  // Pieces starting in it right after, or over, a piece of their row that
  // starts further left: two cells side by side with no gap between.
  std::vector<int> crowded;
};

// Splits column [start, end) (in profile bins) where many cells start at
// one x with little text crossing the strip just before it, and more text
// beside that strip on the left, or where cells start at that x close after
// (or over) text of their own row: long words of some cells running over
// into the next column, which hide the empty strip between the two. A
// shoulder of a right-aligned column (only its longer cells reach further
// left) has no more text on its left than in the strip, and one cell a row.
void SplitAtCellStarts(const ColumnProfile& p, size_t start, size_t end, int em,
                       std::vector<std::pair<size_t, size_t>>& out) {
  auto count = [&](const std::vector<int>& v, size_t a, size_t b, bool most) {
    int best = most ? 0 : std::numeric_limits<int>::max();
    for (size_t k = a; k < b; ++k) best = most ? std::max(best, v[k]) : std::min(best, v[k]);
    return best;
  };
  size_t from = start;
  for (size_t x = start + static_cast<size_t>(2 * em); x + 1 < end; ++x) {
    int support = p.starts[x - 1] + p.starts[x] + p.starts[x + 1];
    if (support < 3 || p.starts[x] < std::max(p.starts[x - 1], p.starts[x + 1])) continue;
    int crossing = count(p.cover, x - static_cast<size_t>(0.6f * em), x - 1, false);
    int beside = count(p.cover, from, x - static_cast<size_t>(em), true);
    int crowded = p.crowded[x - 1] + p.crowded[x] + p.crowded[x + 1];
    bool overrun = crossing > 0 && crossing <= support && beside >= 2 * crossing;
    if (!overrun && crowded < 2) continue;
    size_t cut = x - static_cast<size_t>(0.3f * em);
    out.push_back({from, cut});
    from = cut;
  }
  out.push_back({from, end});
}

}  // namespace

std::vector<std::pair<float, float>> TableColumns(
    const std::vector<std::vector<const Line*>>& rows) {
  float left = 1e9f, right = -1e9f;
  size_t pieces = 0;
  for (const auto& row : rows) {
    for (const Line* l : row) {
      left = std::min(left, l->box.x0);
      right = std::max(right, l->box.x1);
      ++pieces;
    }
  }
  size_t bins = static_cast<size_t>(std::ceil(right - left)) + 2;
  ColumnProfile profile{std::vector<int>(bins, 0), std::vector<int>(bins, 0),
                        std::vector<int>(bins, 0)};
  int em = static_cast<int>(std::lround(rows.front().front()->DominantSize()));
  for (const auto& row : rows) {
    const Line* before = nullptr;  // the row's pieces are in x order
    for (const Line* l : row) {
      const Box& box = l->box;
      size_t a = static_cast<size_t>(box.x0 - left);
      size_t b = std::min(bins - 1, static_cast<size_t>(box.x1 - left));
      for (size_t k = a; k <= b; ++k) ++profile.cover[k];
      ++profile.starts[a];
      if (before && before->box.x0 < box.x0 - static_cast<float>(em) &&
          before->box.x1 > box.x0 - 0.3f * static_cast<float>(em)) {
        ++profile.crowded[a];
      }
      before = l;
    }
  }
  int open = pieces >= 24 ? 1 : 0;
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t k = 0;
  while (k < bins) {
    while (k < bins && profile.cover[k] <= open) ++k;
    size_t start = k;
    while (k < bins && profile.cover[k] > open) ++k;
    if (k > start) SplitAtCellStarts(profile, start, k, std::max(em, 1), ranges);
  }
  std::vector<std::pair<float, float>> columns;
  for (auto [a, b] : ranges)
    columns.push_back({left + static_cast<float>(a), left + static_cast<float>(b)});
  if (columns.empty()) columns.push_back({left, right});
  return columns;
}

size_t ColumnOf(const Line& l, const std::vector<std::pair<float, float>>& columns) {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (l.box.x0 + 1 < columns[c].second) return c;
  }
  return columns.size() - 1;
}

}  // namespace pdf
