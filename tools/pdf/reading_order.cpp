#include "reading_order.h"

#include <algorithm>
#include <cmath>

#include "glyph_rows.h"

namespace pdf {

namespace {

float MedianSize(const std::vector<Line>& lines) {
  std::vector<float> sizes;
  for (const Line& l : lines) sizes.push_back(l.DominantSize());
  if (sizes.empty()) return 10;
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  return sizes[sizes.size() / 2];
}

bool Touches(const Line& l, const Gutter& g) {
  return l.box.x0 < g.x1 && l.box.x1 > g.x0;
}

// A line that reaches well into the columns on both sides of a gutter (a
// title, a wide caption) ends the band of columns above it; a line that only
// runs into the gutter (long code in a narrow column) does not.
bool Spans(const Line& l, const Gutter& g) {
  float reach = 3 * l.DominantSize();
  return l.box.x0 < g.x0 - reach && l.box.x1 > g.x1 + reach;
}

// A column side: enough lines, at least `min_wide` (and one) of them wide,
// spread over some height.
bool IsColumnSide(const std::vector<const Line*>& side, float text_width, size_t min_wide) {
  if (side.size() < 4) return false;
  size_t wide = 0;
  float top = 1e9f, bottom = -1e9f;
  for (const Line* l : side) {
    if (l->box.Width() > 0.25f * text_width) ++wide;
    top = std::min(top, l->box.y0);
    bottom = std::max(bottom, l->box.y1);
  }
  return wide >= std::max<size_t>(1, min_wide) && bottom - top > 4 * side.front()->box.Height();
}

// Strips at least `min_width` wide that at most `tolerance` of the narrower
// lines cross, with a column side of at least `min_side` wide lines on either
// side.
std::vector<Gutter> ScanGutters(const std::vector<Line>& lines, float min_width, int tolerance,
                                size_t min_side) {
  float left = 1e9f, right = -1e9f;
  for (const Line& l : lines) {
    left = std::min(left, l.box.x0);
    right = std::max(right, l.box.x1);
  }
  float width = right - left;
  if (width <= 0) return {};
  // Coverage in 1-point bins by lines narrower than most of the text width;
  // a few crossing lines (titles) may not close a gutter.
  int bins = static_cast<int>(std::ceil(width)) + 1;
  std::vector<int> cover(static_cast<size_t>(bins), 0);
  for (const Line& l : lines) {
    if (l.box.Width() > 0.7f * width) continue;
    int a = std::max(0, static_cast<int>(l.box.x0 - left));
    int b = std::min(bins - 1, static_cast<int>(l.box.x1 - left));
    for (int i = a; i <= b; ++i) ++cover[static_cast<size_t>(i)];
  }
  auto open = [&](int bin) { return cover[static_cast<size_t>(bin)] <= tolerance; };
  std::vector<Gutter> out;
  int i = static_cast<int>(0.15f * width);
  int end = static_cast<int>(0.85f * width);
  while (i < end) {
    if (!open(i)) {
      ++i;
      continue;
    }
    int j = i;
    while (j < bins && open(j)) ++j;
    Gutter g{left + i, left + j};
    if (g.x1 - g.x0 >= min_width) {
      std::vector<const Line*> l_side, r_side;
      for (const Line& l : lines) {
        if (Touches(l, g)) continue;
        (l.box.x1 <= g.x0 ? l_side : r_side).push_back(&l);
      }
      if (IsColumnSide(l_side, width, min_side) && IsColumnSide(r_side, width, min_side)) {
        out.push_back(g);
      }
    }
    i = j;
  }
  return out;
}

}  // namespace

std::vector<Gutter> FindGutters(const std::vector<Line>& lines, float min_width) {
  if (lines.size() < 8) return {};
  // A line or two may run across a gutter (code too long for its column).
  int few = std::min<int>(2, static_cast<int>(lines.size() / 20));
  std::vector<Gutter> gutters = ScanGutters(lines, min_width, few, 0);
  if (!gutters.empty()) return gutters;
  // More crossing lines (the pieces of a wide table or figure set above or
  // below the columns) only when a quarter of the page's lines are wide lines
  // on either side, as in true columns, not short pieces of aligned code.
  return ScanGutters(lines, min_width, static_cast<int>(lines.size() / 10), lines.size() / 4);
}

std::vector<Line> JoinRowPieces(std::vector<Line> lines) {
  std::sort(lines.begin(), lines.end(),
            [](const Line& a, const Line& b) { return a.box.x0 < b.box.x0; });
  std::vector<Line> out;
  for (Line& l : lines) {
    Line* host = nullptr;
    for (Line& o : out) {
      float em = std::max(o.DominantSize(), l.DominantSize());
      if (std::abs(o.baseline - l.baseline) < 0.25f * em && l.box.x0 >= o.box.x1 - 0.5f * em) {
        host = &o;
      }
    }
    if (!host) {
      out.push_back(std::move(l));
      continue;
    }
    host->spans.back().text += ' ';
    for (Span& s : l.spans) host->spans.push_back(std::move(s));
    host->box.Include(l.box);
  }
  return out;
}

std::vector<Gutter> PageGutters(const std::vector<Line>& lines) {
  return FindGutters(lines, 0.9f * MedianSize(lines));
}

std::vector<Line> OrderPage(std::vector<Line> lines) {
  std::vector<Gutter> gutters = PageGutters(lines);
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
  });
  std::vector<Line> out;
  // A band ends at a line crossing a gutter; within a band, columns in turn.
  std::vector<std::vector<Line>> columns(gutters.size() + 1);
  auto flush_band = [&] {
    for (size_t c = 0; c < columns.size(); ++c) {
      std::vector<Line> col = JoinRowPieces(std::move(columns[c]));
      std::sort(col.begin(), col.end(), [](const Line& a, const Line& b) {
        return a.baseline != b.baseline ? a.baseline < b.baseline : a.box.x0 < b.box.x0;
      });
      for (Line& l : col) {
        l.column = static_cast<int>(c);
        out.push_back(std::move(l));
      }
      columns[c].clear();
    }
  };
  for (Line& l : lines) {
    bool crosses =
        std::any_of(gutters.begin(), gutters.end(), [&](const Gutter& g) { return Spans(l, g); });
    if (crosses) {
      flush_band();
      l.column = 0;
      out.push_back(std::move(l));
      continue;
    }
    size_t c = 0;
    while (c < gutters.size() && l.box.x0 >= gutters[c].x0) ++c;
    columns[c].push_back(std::move(l));
  }
  flush_band();
  return out;
}

}  // namespace pdf
