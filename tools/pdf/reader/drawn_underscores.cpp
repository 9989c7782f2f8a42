#include "drawn_underscores.h"

#include <algorithm>
#include <cmath>

namespace pdf {

namespace {

// Sizes in font sizes of the row: TeX's rule is 0.3 em wide and 0.04 em
// thick, on or just under the baseline.
constexpr float kMinWidthEm = 0.2f, kMaxWidthEm = 0.8f, kMaxThicknessEm = 0.1f;
constexpr float kAboveBaselineEm = 0.05f, kBelowBaselineEm = 0.3f;
// The rule may touch its neighbours by this much, and stands this close to
// at least one of them (a rule standing alone is a drawing, not a character).
constexpr float kTouchEm = 0.05f, kNearEm = 0.3f;

bool LooksLikeUnderscore(const Box& rule, const Glyph& g) {
  float em = g.size;
  float w = rule.Width(), h = rule.Height();
  return em > 0 && w >= kMinWidthEm * em && w <= kMaxWidthEm * em && h <= kMaxThicknessEm * em &&
         rule.y0 >= g.baseline - kAboveBaselineEm * em &&
         rule.y1 <= g.baseline + kBelowBaselineEm * em;
}

// Where in `row` the rule goes: the index of the first character right of
// it, when it fits the gap between two characters (or before the first or
// after the last) and stands near one of them; -1 otherwise.
int InsertionPoint(const std::vector<Glyph>& row, const Box& rule) {
  for (size_t i = 0; i <= row.size(); ++i) {
    const Glyph* left = i > 0 ? &row[i - 1] : nullptr;
    const Glyph* right = i < row.size() ? &row[i] : nullptr;
    if ((left && IsBlank(left->c)) || (right && IsBlank(right->c))) continue;
    const Glyph& near = left ? *left : *right;
    if (!LooksLikeUnderscore(rule, near)) continue;
    float em = near.size;
    if (left && rule.x0 < left->box.x1 - kTouchEm * em) continue;
    if (right && rule.x1 > right->box.x0 + kTouchEm * em) continue;
    bool close_left = left && rule.x0 - left->box.x1 <= kNearEm * em;
    bool close_right = right && right->box.x0 - rule.x1 <= kNearEm * em;
    if (close_left || close_right) return static_cast<int>(i);
  }
  return -1;
}

bool PlaceRule(std::vector<std::vector<Glyph>>& rows, const Box& rule) {
  for (auto& row : rows) {
    if (row.empty() || std::abs(row.front().baseline - rule.y0) > row.front().size) continue;
    int at = InsertionPoint(row, rule);
    if (at < 0) continue;
    Glyph g = row[at > 0 ? at - 1 : 0];
    g.c = U'_';
    g.box = {rule.x0, std::min(rule.y0, g.box.y0), rule.x1, std::max(rule.y1, g.box.y1)};
    row.insert(row.begin() + at, g);
    return true;
  }
  return false;
}

}  // namespace

void AddDrawnUnderscores(std::vector<std::vector<Glyph>>& rows, const std::vector<Shape>& shapes) {
  // Cheap tests first: a page may hold thousands of shapes.
  std::vector<Box> rules;
  for (const Shape& s : shapes) {
    if (s.box.Height() <= 2 && s.box.Width() <= 20) rules.push_back(s.box);
  }
  // A rule placed may bring the next one near enough ("__name"); a few
  // rounds are enough for any name and bound the work on a crowded page.
  constexpr int kRounds = 4;
  bool placed = true;
  for (int round = 0; round < kRounds && placed; ++round) {
    placed = false;
    for (auto rule = rules.begin(); rule != rules.end();) {
      if (PlaceRule(rows, *rule)) {
        rule = rules.erase(rule);
        placed = true;
      } else {
        ++rule;
      }
    }
  }
}

}  // namespace pdf
