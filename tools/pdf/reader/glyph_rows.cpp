#include "glyph_rows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

#include "xml_text.h"

namespace pdf {

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

namespace {

Span SpanFor(const Glyph& g, const std::vector<LinkArea>& links) {
  Span s;
  s.box = g.box;
  s.size = g.size;
  s.baseline = g.baseline;
  s.flags = g.flags;
  s.color = g.color;
  if (g.link >= 0) {
    s.link = links[g.link].uri;
    s.target_page = links[g.link].target_page;
    s.target_y = links[g.link].target_y;
  }
  return s;
}

// Adds a glyph to a line under construction, opening a new span when the
// style changes; `space` puts a word space before it.
void AddGlyph(Line& line, const Glyph& g, bool space, const std::vector<LinkArea>& links) {
  bool first = line.spans.empty();
  Span next = SpanFor(g, links);
  if (line.spans.empty() || !line.spans.back().SameStyle(next)) {
    if (space && !line.spans.empty()) line.spans.back().text += ' ';
    line.spans.push_back(std::move(next));
  } else {
    Span& s = line.spans.back();
    if (space) s.text += ' ';
    s.box.Include(g.box);
  }
  doc::AppendUtf8(line.spans.back().text, g.c);
  if (first) {
    line.box = g.box;
  } else {
    line.box.Include(g.box);
  }
}

// A glyph's extent on its baseline, and whether a table cell may start with it.
struct Mark {
  float x0 = 0, x1 = 0, baseline = 0, size = 0;
  bool cell_start = false;  // first of its row, or after no ordinary word space
};

// Glyphs drawn this far over the previous one belong to a separate word:
// a table cell's long word running into the next cell.
constexpr float kOverrunEm = 0.15f;
// An ordinary word space lies between these many font sizes; a gap outside
// that range is only a cell boundary if the rows around confirm it.
constexpr float kNarrowSpaceEm = 0.2f;
constexpr float kWideSpaceEm = 0.5f;
// Cell starts of one column share their x to within this (margin kerning
// pulls an opening parenthesis or quote a little to the left).
constexpr float kAlignEm = 0.2f;
// Text of a neighbouring row closer than this before the cell start fills
// the column gap.
constexpr float kStripEm = 0.3f;
// How far above or below to look for the column's other cells (past empty
// cells).
constexpr float kColumnReachEm = 4.0f;

bool OrdinarySpace(float gap, float em) {
  return gap >= kNarrowSpaceEm * em && gap <= kWideSpaceEm * em;
}

// Which gaps of a row are letter spacing, not word spaces: gap i lies
// before glyph i. Letters spread evenly (a listing set letter by letter,
// text set with tracking) leave gaps wider than a tight word space; a run
// of at least three such gaps alike between letters is spacing. Word spaces
// of a justified line are alike too, but seldom three in a row between
// one-letter words; space around operators and leader dots is not between
// letters.
std::vector<bool> SpreadLetterGaps(const std::vector<Glyph>& row) {
  constexpr size_t kMinRun = 3;
  constexpr float kSpreadEm = 0.05f, kAlikeEm = 0.03f, kMaxSpreadEm = 0.2f;
  auto letter = [](char32_t c) {
    return (c < 0x80 && std::isalpha(static_cast<int>(c))) || c >= 0xC0;
  };
  std::vector<bool> spread(row.size(), false);
  auto gap_em = [&](size_t i) {
    float em = std::max(row[i - 1].size, row[i].size);
    return em > 0 ? (row[i].box.x0 - row[i - 1].box.x1) / em : 0.0f;
  };
  auto candidate = [&](size_t i) {
    if (!letter(row[i - 1].c) || !letter(row[i].c)) return false;
    float g = gap_em(i);
    return g > kSpreadEm && g < kMaxSpreadEm;
  };
  size_t i = 1;
  while (i < row.size()) {
    if (!candidate(i)) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < row.size() && candidate(end) &&
           std::abs(gap_em(end) - gap_em(end - 1)) <= kAlikeEm)
      ++end;
    if (end - i >= kMinRun) std::fill(spread.begin() + i, spread.begin() + end, true);
    i = end;
  }
  return spread;
}

// Whether `b` goes on an ellipsis at `a`: typesetters space its dots out a
// little (". . .", leader dots stand twice as far apart) and keep that
// space before a closing quote or bracket.
bool EllipsisDots(const Glyph& a, const Glyph& b) {
  constexpr float kEllipsisGapEm = 0.25f;
  static constexpr std::u32string_view kClosing = U".\"')]\u2019\u201D";
  return a.c == '.' && kClosing.find(b.c) != std::u32string_view::npos &&
         b.box.x0 - a.box.x1 < kEllipsisGapEm * std::max(a.size, b.size);
}

// `spread`: the gap before g is letter spacing.
bool StartsWord(const Glyph* prev, const Glyph& g, bool blank_before, bool spread) {
  if (!prev) return true;
  float em = std::max(prev->size, g.size);
  float gap = g.box.x0 - prev->box.x1;
  return blank_before || (gap > kWordGapEm * em && !spread) || gap < -kOverrunEm * em;
}

// `spread_rows`: each row's SpreadLetterGaps.
std::vector<Mark> MarksOf(const std::vector<std::vector<Glyph>>& rows,
                          const std::vector<std::vector<bool>>& spread_rows) {
  std::vector<Mark> marks;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<Glyph>& row = rows[r];
    const std::vector<bool>& spread = spread_rows[r];
    const Glyph* prev = nullptr;
    bool blank = false;
    for (size_t i = 0; i < row.size(); ++i) {
      const Glyph& g = row[i];
      if (IsBlank(g.c)) {
        blank = true;
        continue;
      }
      bool cell_start =
          !prev || (StartsWord(prev, g, blank, spread[i]) &&
                    !OrdinarySpace(g.box.x0 - prev->box.x1, std::max(prev->size, g.size)));
      marks.push_back({g.box.x0, g.box.x1, g.baseline, g.size, cell_start});
      prev = &g;
      blank = false;
    }
  }
  return marks;
}

// Whether the nearest row on `side` (-1 above, +1 below) with text at x
// starts a cell exactly at x and leaves the strip before it empty.
bool NeighbourStartsCellAt(const std::vector<Mark>& marks, float x, float baseline, float em,
                           int side) {
  auto touches = [&](const Mark& m) {
    return m.x0 < x + kAlignEm * em && m.x1 > x - kStripEm * em;
  };
  float nearest = std::numeric_limits<float>::max();
  for (const Mark& m : marks) {
    float d = (m.baseline - baseline) * static_cast<float>(side);
    if (d >= 0.5f * em && d <= kColumnReachEm * em && touches(m)) nearest = std::min(nearest, d);
  }
  bool aligned = false;
  for (const Mark& m : marks) {
    float d = (m.baseline - baseline) * static_cast<float>(side);
    if (std::abs(d - nearest) > 0.1f * em || !touches(m)) continue;
    if (m.cell_start && std::abs(m.x0 - x) < kAlignEm * em) {
      aligned = true;
    } else if (m.x0 < x - kAlignEm * em) {
      return false;
    }
  }
  return aligned;
}

// Whether text ending at `left_end` and text starting at `right_start` on
// one baseline are two table cells: the gap is narrower than any word space
// or wider than `widest_space`, and the rows above and below start a cell
// at the same x with an empty strip before it. Monospaced text lines up on
// its character grid anyway, so its alignment says nothing about cells,
// unless the two overlap: then they were set apart (a long name running
// over into the next cell).
bool CellBoundary(const std::vector<Mark>& marks, float left_end, float right_start, float baseline,
                  float em, float widest_space, std::uint8_t left_flags, std::uint8_t right_flags) {
  float gap = right_start - left_end;
  if ((left_flags & right_flags & kMonospace) && gap >= -kOverrunEm * em) return false;
  if (gap >= kNarrowSpaceEm * em && gap <= widest_space) return false;
  return NeighbourStartsCellAt(marks, right_start, baseline, em, -1) &&
         NeighbourStartsCellAt(marks, right_start, baseline, em, 1);
}

// Whether a vertical rule stands between `a` and `b` (left to right).
bool RuleBetween(const Box& a, const Box& b, const std::vector<Box>& rules) {
  float cy = b.CenterY();
  return std::any_of(rules.begin(), rules.end(), [&](const Box& r) {
    return r.CenterX() > a.CenterX() && r.CenterX() < b.CenterX() && r.y0 <= cy && r.y1 >= cy;
  });
}

// The widest gap in `row` that is still a word space: half again its
// typical word space, so the even stretch of a justified line never counts
// as a cell gap, and at least kWideSpaceEm.
float WidestWordSpace(const std::vector<Glyph>& row) {
  std::vector<float> spaces;
  float em = 0;
  for (size_t i = 1; i < row.size(); ++i) {
    float size = std::max(row[i - 1].size, row[i].size);
    float gap = row[i].box.x0 - row[i - 1].box.x1;
    em = std::max(em, size);
    if (!IsBlank(row[i].c) && !IsBlank(row[i - 1].c) && gap > kWordGapEm * size &&
        gap <= kSplitGapEm * size) {
      spaces.push_back(gap);
    }
  }
  if (spaces.empty()) return kWideSpaceEm * em;
  std::nth_element(spaces.begin(), spaces.begin() + spaces.size() / 2, spaces.end());
  return std::max(kWideSpaceEm * em, 1.5f * spaces[spaces.size() / 2]);
}

// One engine row cut into pieces at wide gaps, at vertical rules and at
// cell boundaries.
void CutRow(const std::vector<Glyph>& row, const std::vector<bool>& spread,
            const std::vector<LinkArea>& links, int page, const std::vector<Box>& rules,
            const std::vector<Mark>& marks, std::vector<Line>& out) {
  float widest_space = WidestWordSpace(row);
  Line line;
  const Glyph* prev = nullptr;
  bool pending_space = false;
  auto flush = [&] {
    if (!line.spans.empty()) {
      line.page = page;
      out.push_back(std::move(line));
    }
    line = Line{};
    prev = nullptr;
    pending_space = false;
  };
  for (size_t i = 0; i < row.size(); ++i) {
    const Glyph& g = row[i];
    if (IsBlank(g.c)) {
      pending_space = prev != nullptr;
      continue;
    }
    bool space = false;
    if (prev) {
      float em = std::max(prev->size, g.size);
      float gap = g.box.x0 - prev->box.x1;
      if (g.c == prev->c && std::abs(g.box.x0 - prev->box.x0) < 0.1f * em &&
          std::abs(g.baseline - prev->baseline) < 0.1f * em) {
        continue;  // drawn twice to look bold
      }
      bool cell_start = StartsWord(prev, g, pending_space, spread[i]) &&
                        CellBoundary(marks, prev->box.x1, g.box.x0, g.baseline, em, widest_space,
                                     prev->flags, g.flags);
      if (gap > kSplitGapEm * em || g.box.x1 < prev->box.x0 ||
          RuleBetween(prev->box, g.box, rules) || cell_start) {
        flush();
      } else {
        space = pending_space || (gap > kWordGapEm * em && !spread[i] && !EllipsisDots(*prev, g));
      }
    }
    AddGlyph(line, g, space, links);
    prev = &g;
    pending_space = false;
  }
  flush();
}

float VerticalOverlap(const Box& a, const Box& b) {
  return std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
}

// Whether `small` sits on `host`'s row: overlapping it vertically and
// touching it horizontally, with no cell boundary or cell border between.
bool JoinsRow(const Line& host, const Line& small, const std::vector<Mark>& marks,
              const std::vector<Box>& rules) {
  float em = host.DominantSize();
  float overlap = VerticalOverlap(host.box, small.box);
  float h = std::min(host.box.Height(), small.box.Height());
  if (h <= 0 || overlap < 0.5f * h) return false;
  bool same_baseline = std::abs(host.baseline - small.baseline) < 0.2f * em;
  if (!same_baseline && small.DominantSize() > 0.9f * em) return false;
  float gap = std::max(small.box.x0 - host.box.x1, host.box.x0 - small.box.x1);
  // A raised or lowered run sits close to its host; one that leads the row
  // (a note's marker) may have a word space after it.
  float reach = same_baseline ? kSplitGapEm : small.box.x1 <= host.box.x0 ? 0.75f : 0.5f;
  if (gap >= reach * em) return false;
  const Line& left = host.box.x0 <= small.box.x0 ? host : small;
  const Line& right = host.box.x0 <= small.box.x0 ? small : host;
  if (RuleBetween(left.box, right.box, rules)) return false;
  if (!same_baseline) return true;
  return !CellBoundary(marks, left.box.x1, right.box.x0, host.baseline, em, kWideSpaceEm * em,
                       left.spans.back().flags, right.spans.front().flags);
}

void MergeInto(Line& host, Line& small) {
  bool after = small.box.x0 >= host.box.CenterX();
  float em = host.DominantSize();
  if (after) {
    if (small.box.x0 - host.box.x1 > kWordGapEm * em) host.spans.back().text += ' ';
    for (Span& s : small.spans) host.spans.push_back(std::move(s));
  } else {
    if (host.box.x0 - small.box.x1 > kWordGapEm * em) small.spans.back().text += ' ';
    for (Span& s : host.spans) small.spans.push_back(std::move(s));
    host.spans = std::move(small.spans);
  }
  host.box.Include(small.box);
}

void SetBaselineAndScripts(Line& line) {
  float size = line.DominantSize();
  line.baseline = 0;
  for (const Span& s : line.spans) {
    if (std::abs(s.size - size) < 0.3f) {
      line.baseline = s.baseline;
      break;
    }
  }
  for (Span& s : line.spans) {
    if (s.size > 0.9f * size) continue;
    if (s.baseline < line.baseline - 0.15f * size) s.flags |= kSuperscript;
    if (s.baseline > line.baseline + 0.1f * size) s.flags |= kSubscript;
  }
}

}  // namespace

std::vector<Line> LinesFromGlyphRows(const std::vector<std::vector<Glyph>>& rows,
                                     const std::vector<LinkArea>& links, int page,
                                     const std::vector<Box>& vertical_rules) {
  std::vector<std::vector<bool>> spread;
  for (const auto& row : rows) spread.push_back(SpreadLetterGaps(row));
  std::vector<Mark> marks = MarksOf(rows, spread);
  std::vector<Line> pieces;
  for (size_t r = 0; r < rows.size(); ++r) {
    CutRow(rows[r], spread[r], links, page, vertical_rules, marks, pieces);
  }
  for (Line& l : pieces) SetBaselineAndScripts(l);
  // Join pieces of one row, biggest type first so markers find their host.
  std::vector<size_t> order(pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return pieces[a].DominantSize() > pieces[b].DominantSize();
  });
  std::vector<bool> gone(pieces.size(), false);
  for (size_t oi = 0; oi < order.size(); ++oi) {
    size_t i = order[oi];
    if (gone[i]) continue;
    bool merged = true;
    while (merged) {
      merged = false;
      for (size_t oj = oi + 1; oj < order.size(); ++oj) {
        size_t j = order[oj];
        if (gone[j] || !JoinsRow(pieces[i], pieces[j], marks, vertical_rules)) continue;
        MergeInto(pieces[i], pieces[j]);
        gone[j] = true;
        merged = true;
      }
    }
  }
  std::vector<Line> lines;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (gone[i]) continue;
    SetBaselineAndScripts(pieces[i]);
    lines.push_back(std::move(pieces[i]));
  }
  return lines;
}

}  // namespace pdf
