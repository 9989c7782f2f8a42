#include "reading_order.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "reader/glyph_rows.h"
#include "text_measures.h"

namespace pdf {

namespace {

// Placed boxes stand in as lines marked by a page index no real line has.
constexpr int kStandIn = -1;

// The usual size (points) of a page without text.
constexpr float kUsualSizePt = 10;
// A page's lines are too few for columns below this count.
constexpr size_t kMinLinesForColumns = 8;
// A gutter is at least this wide (ems of the page's usual size): wider than
// a word space stretched by justification.
constexpr float kMinGutterEm = 0.9f;
// Lines wider than this share of the text's width are wide: a column's
// running text or a long table cell, not a short piece, a heading or a
// last line.
constexpr float kWideShare = 0.25f;
// Lines wider than this share of the text's width run across the columns
// (titles) and end a band instead of counting against a gutter.
constexpr float kAcrossShare = 0.7f;
// Gutters lie in the middle 70% of the text's width.
constexpr float kGutterZoneStart = 0.15f, kGutterZoneEnd = 0.85f;
// A column side holds at least this many lines, spread over as many line
// heights.
constexpr size_t kMinColumnLines = 4;
// An overfull line's next-column part steps back or jumps at least this far
// (ems), where pieces of one line do not.
constexpr float kCutStepEm = 0.5f;
// Text set over another line's text covers more than this (ems) across and
// this share of the lower line's height.
constexpr float kOverlapEm = 0.5f, kOverlapHeightShare = 0.25f;
// The lines of a column running on through a line lie within this range of
// baseline steps above and below it (ems).
constexpr float kNeighbourMinEm = 0.5f, kNeighbourMaxEm = 2;
// Pieces of one row join where the next starts no more than this far left
// of the end of the one before (ems): glyph boxes that touch or overlap.
constexpr float kJoinOverlapEm = 0.5f;

float MedianSize(const std::vector<Line>& lines) {
  std::vector<float> sizes;
  for (const Line& l : lines) sizes.push_back(l.DominantSize());
  if (sizes.empty()) return kUsualSizePt;
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  return sizes[sizes.size() / 2];
}

bool Touches(const Line& l, const Gutter& g) {
  return l.box.x0 < g.x1 && l.box.x1 > g.x0;
}

// The horizontal extent of a page's text.
struct TextExtent {
  float left = 0, width = 0;
  bool Wide(const Line& l) const { return l.box.Width() > kWideShare * width; }
  // Wide, but not across the columns: what a gutter's coverage counts.
  bool Substantial(const Line& l) const { return Wide(l) && l.box.Width() <= kAcrossShare * width; }
};

// A column side: a few lines, one of them wide, spread over some height.
bool IsColumnSide(const std::vector<const Line*>& side, const TextExtent& text) {
  if (side.size() < kMinColumnLines) return false;
  float top = 1e9f, bottom = -1e9f;
  for (const Line* l : side) {
    top = std::min(top, l->box.y0);
    bottom = std::max(bottom, l->box.y1);
  }
  return std::any_of(side.begin(), side.end(), [&](const Line* l) { return text.Wide(*l); }) &&
         bottom - top > kMinColumnLines * side.front()->box.Height();
}

// The width of the side's wide lines: how much running text it holds.
float WideWidth(const std::vector<const Line*>& side, const TextExtent& text) {
  float sum = 0;
  for (const Line* l : side) {
    if (text.Wide(*l)) sum += l->box.Width();
  }
  return sum;
}

// Whether the lines beside a strip are columns: a column side on either
// side, and the wide lines of each side hold more text (by width) than all
// the lines touching the strip together, so that the page's text lies
// mostly in the columns (a table inside a page of one column fails this).
bool HasColumnsBeside(const std::vector<Line>& lines, const Gutter& g, const TextExtent& text) {
  std::vector<const Line*> left, right;
  float crossing = 0;
  for (const Line& l : lines) {
    if (Touches(l, g)) {
      crossing += l.box.Width();
    } else {
      (l.box.x1 <= g.x0 ? left : right).push_back(&l);
    }
  }
  return IsColumnSide(left, text) && IsColumnSide(right, text) &&
         std::min(WideWidth(left, text), WideWidth(right, text)) > crossing;
}

// How many substantial lines cover the 1-point bins of the text's width,
// counted from its left: runs of bins [start, end) with the same count,
// in order, from bin 0 to `bins`. Held as runs, not bin by bin, so that the
// cost follows the lines and not the width (a page may be 200 million
// points wide).
struct CoverRun {
  long long start, end;
  int lines;
};

std::vector<CoverRun> CoverRuns(const std::vector<Line>& lines, const TextExtent& text,
                                long long bins, int& substantial) {
  std::vector<std::pair<long long, int>> steps;  // bin, change of count there
  for (const Line& l : lines) {
    if (!text.Substantial(l)) continue;
    ++substantial;
    auto a = static_cast<long long>(std::max(0.f, l.box.x0 - text.left));
    long long b = std::min(bins - 1, static_cast<long long>(l.box.x1 - text.left));
    if (a > b) continue;
    steps.push_back({a, 1});
    steps.push_back({b + 1, -1});
  }
  std::sort(steps.begin(), steps.end());
  std::vector<CoverRun> runs;
  long long at = 0;
  int count = 0;
  for (const auto& [bin, change] : steps) {
    if (bin > at) runs.push_back({at, bin, count});
    at = std::max(at, bin);
    count += change;
  }
  if (at < bins) runs.push_back({at, bins, count});
  return runs;
}

// Strips at least `min_width` wide in the gutter zone of the text that at
// most `tolerance` substantial lines cross (`cover`: their count over the
// bins), with columns beside them.
std::vector<Gutter> ScanGutters(const std::vector<Line>& lines, const TextExtent& text,
                                const std::vector<CoverRun>& cover, float min_width,
                                int tolerance) {
  auto first = static_cast<long long>(kGutterZoneStart * text.width);
  auto end = static_cast<long long>(kGutterZoneEnd * text.width);
  std::vector<Gutter> out;
  for (size_t r = 0; r < cover.size();) {
    if (cover[r].lines > tolerance) {
      ++r;
      continue;
    }
    // A strip: the open bins from here on, however the runs split them.
    long long from = cover[r].start;
    while (r < cover.size() && cover[r].lines <= tolerance) ++r;
    long long to = cover[r - 1].end;
    from = std::max(from, first);
    if (from >= end || from >= to) continue;
    Gutter g{text.left + from, text.left + to};
    if (g.x1 - g.x0 >= min_width && HasColumnsBeside(lines, g, text)) out.push_back(g);
  }
  return out;
}

// Where an overfull line runs into a gutter, up to or over the first words
// of the next column's line, the engine may give both as one line: at the
// next column's text its spans step back (left of where the overfull text
// ended) or jump from inside the gutter to its far edge. The line is cut
// there, so that each column gets its part.
std::vector<Line> CutOverfullRows(std::vector<Line> lines, const std::vector<Gutter>& gutters) {
  std::vector<Line> out;
  for (Line& l : lines) {
    size_t cut = 0;
    for (size_t k = 1; k < l.spans.size() && !cut; ++k) {
      const Span& s = l.spans[k];
      float before_end = l.spans[k - 1].box.x1;
      bool steps_back = s.box.x0 < before_end - kCutStepEm * s.size;
      cut = std::any_of(gutters.begin(), gutters.end(),
                        [&](const Gutter& g) {
                          bool at_gutter =
                              s.box.x0 > g.x0 && s.box.x0 < g.x1 + s.size && Touches(l, g);
                          bool jumps = before_end > g.x0 && before_end < g.x1 &&
                                       s.box.x0 > g.x1 - kCutStepEm * s.size;
                          return at_gutter && (steps_back || jumps);
                        })
                ? k
                : 0;
    }
    if (!cut) {
      out.push_back(std::move(l));
      continue;
    }
    Line right = l;
    right.spans.assign(l.spans.begin() + static_cast<std::ptrdiff_t>(cut), l.spans.end());
    l.spans.resize(cut);
    while (!l.spans.back().text.empty() && l.spans.back().text.back() == ' ') {
      l.spans.back().text.pop_back();
    }
    l.box.x1 = 0;
    for (const Span& s : l.spans) l.box.x1 = std::max(l.box.x1, s.box.x1);
    right.box.x0 = right.spans.front().box.x0;
    for (const Span& s : right.spans) right.box.x0 = std::min(right.box.x0, s.box.x0);
    out.push_back(std::move(l));
    out.push_back(std::move(right));
  }
  return out;
}

// Whether another line's text is set over part of `l`.
bool IsOverlapped(const Line& l, const std::vector<Line>& lines) {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& o) {
    float wide = std::min(l.box.x1, o.box.x1) - std::max(l.box.x0, o.box.x0);
    float high = std::min(l.box.y1, o.box.y1) - std::max(l.box.y0, o.box.y0);
    return &o != &l && wide > kOverlapEm * o.DominantSize() &&
           high > kOverlapHeightShare * std::min(l.box.Height(), o.box.Height());
  });
}

// Whether the columns on both sides of a gutter run on through `l`: each
// has a line within two ems above it and one within two ems below. A
// title or a caption across the columns has space around it; a line that
// is only overfull (a long name that cannot break) has its column's and
// the next column's lines close by.
bool ColumnsRunThrough(const Line& l, const Gutter& g, const std::vector<Line>& lines) {
  float em = l.DominantSize();
  auto has = [&](bool left, bool above) {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& o) {
      bool side = left ? o.box.x1 <= g.x0 : o.box.x0 >= g.x1;
      float step = above ? l.baseline - o.baseline : o.baseline - l.baseline;
      return side && step > kNeighbourMinEm * em && step < kNeighbourMaxEm * em;
    });
  };
  return has(true, true) && has(true, false) && has(false, true) && has(false, false);
}

}  // namespace

bool Spans(const Line& l, const Gutter& g) {
  float reach = kGutterReachEm * l.DominantSize();
  return l.box.x0 < g.x0 - reach && l.box.x1 > g.x1 + reach;
}

std::vector<Gutter> FindGutters(const std::vector<Line>& lines, float min_width) {
  if (lines.size() < kMinLinesForColumns) return {};
  float left = 1e9f, right = -1e9f;
  for (const Line& l : lines) {
    left = std::min(left, l.box.x0);
    right = std::max(right, l.box.x1);
  }
  TextExtent text{left, right - left};
  if (text.width <= 0) return {};
  int substantial = 0;
  std::vector<CoverRun> cover =
      CoverRuns(lines, text, static_cast<long long>(std::ceil(text.width)) + 1, substantial);
  // A line or two may run across a gutter (code too long for its column);
  // more (the long cells of a table set across the columns) as long as the
  // columns' own lines are most of the substantial ones. The strictest
  // tolerance that finds a gutter gives its sharpest edges.
  int few = std::min(2, static_cast<int>(lines.size() / 20));
  for (int tolerance : {few, substantial / 8, substantial / 4}) {
    std::vector<Gutter> gutters = ScanGutters(lines, text, cover, min_width, tolerance);
    if (!gutters.empty()) return gutters;
  }
  return {};
}

std::vector<Line> JoinRowPieces(std::vector<Line> lines) {
  std::sort(lines.begin(), lines.end(),
            [](const Line& a, const Line& b) { return a.box.x0 < b.box.x0; });
  // A piece joins the last line before it on its row. The lines so far are
  // found by baseline: a row's lines lie within a quarter of the largest
  // type of the column (with a little to spare for rounding).
  float largest = 0;
  for (const Line& l : lines) {
    for (const Span& s : l.spans) largest = std::max(largest, s.size);
  }
  std::vector<Line> out;
  std::vector<float> out_size;  // each line's dominant size
  std::multimap<float, size_t> by_baseline;
  for (Line& l : lines) {
    float size = l.DominantSize();
    std::optional<size_t> host;
    if (l.page != kStandIn) {  // a picture beside text joins nothing
      float reach = kSameRowEm * std::max(size, largest) + 0.1f;
      for (auto it = by_baseline.lower_bound(l.baseline - reach);
           it != by_baseline.end() && it->first <= l.baseline + reach; ++it) {
        const Line& o = out[it->second];
        float em = std::max(out_size[it->second], size);
        if (std::abs(o.baseline - l.baseline) < kSameRowEm * em &&
            l.box.x0 >= o.box.x1 - kJoinOverlapEm * em)
          host = std::max(host.value_or(0), it->second);
      }
    }
    if (!host) {
      if (l.page != kStandIn && !std::isnan(l.baseline))
        by_baseline.insert({l.baseline, out.size()});
      out.push_back(std::move(l));
      out_size.push_back(size);
      continue;
    }
    Line& into = out[*host];
    into.spans.back().text += ' ';
    for (Span& s : l.spans) into.spans.push_back(std::move(s));
    into.box.Include(l.box);
    out_size[*host] = into.DominantSize();
  }
  return out;
}

std::vector<Gutter> PageGutters(const std::vector<Line>& lines) {
  return FindGutters(lines, kMinGutterEm * MedianSize(lines));
}

std::vector<Line> OrderPage(std::vector<Line> lines) {
  std::vector<Gutter> gutters = PageGutters(lines);
  lines = CutOverfullRows(std::move(lines), gutters);
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
  });
  // A row holding a line across a gutter (a title, a row of a wide table) is
  // read across, whole, between the bands of columns above and below it. A
  // line that other text overlaps (the next column's lines set over its end)
  // or that the columns run on through is an overfull line of its column
  // instead.
  std::vector<const Line*> spanning;
  for (const Line& l : lines) {
    bool spans = std::any_of(gutters.begin(), gutters.end(), [&](const Gutter& g) {
      return Spans(l, g) && !ColumnsRunThrough(l, g, lines);
    });
    if (spans && !IsOverlapped(l, lines)) spanning.push_back(&l);
  }
  auto in_wide_row = [&](const Line& l) {
    return std::any_of(spanning.begin(), spanning.end(),
                       [&](const Line* w) { return SameRow(*w, l); });
  };
  std::vector<bool> wide(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) wide[i] = in_wide_row(lines[i]);
  std::vector<Line> out;
  // Within a band, columns in turn.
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
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    if (wide[i]) {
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

std::vector<Line> OrderPageAround(std::vector<Line> lines, const std::vector<PlacedBox>& boxes) {
  float usual = MedianSize(lines);
  for (const PlacedBox& b : boxes) {
    Span s;
    s.text = " ";
    s.size = b.size > 0 ? b.size : usual;
    s.box = b.box;
    Line stand_in;
    stand_in.spans = {s};
    stand_in.box = b.box;
    stand_in.baseline = b.box.y1;
    stand_in.page = kStandIn;
    lines.push_back(std::move(stand_in));
  }
  std::vector<Line> ordered = OrderPage(std::move(lines));
  std::erase_if(ordered, [](const Line& l) { return l.page == kStandIn; });
  return ordered;
}

}  // namespace pdf
