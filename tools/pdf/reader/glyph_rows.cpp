#include "glyph_rows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <string_view>
#include <unordered_map>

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

// The page's glyph marks by baseline, so that a question about the rows
// near a point looks at those rows alone: buckets of a quarter point of
// baseline, each sorted by x.
class MarkIndex {
 public:
  explicit MarkIndex(std::vector<Mark> marks) {
    for (Mark& m : marks) {
      if (!std::isfinite(m.baseline) || !std::isfinite(m.x0) || !std::isfinite(m.x1)) {
        odd_.push_back(m);
        continue;
      }
      Bucket& b = buckets_[Key(m.baseline)];
      b.max_width = std::max(b.max_width, m.x1 - m.x0);
      b.marks.push_back(m);
    }
    for (auto& [key, b] : buckets_) {
      std::sort(b.marks.begin(), b.marks.end(),
                [](const Mark& a, const Mark& c) { return a.x0 < c.x0; });
    }
  }

  // Calls `visit` with every mark with baseline in [low, high] and x0 < x_end
  // and x1 > x_start, and maybe with some others near them.
  template <typename Visit>
  void Near(float low, float high, float x_start, float x_end, Visit&& visit) const {
    for (const Mark& m : odd_) visit(m);
    if (!(low <= high)) return;
    for (auto it = buckets_.lower_bound(Key(low)); it != buckets_.end() && it->first <= Key(high);
         ++it) {
      const Bucket& b = it->second;
      auto end = std::lower_bound(b.marks.begin(), b.marks.end(), x_end,
                                  [](const Mark& m, float x) { return m.x0 < x; });
      for (auto m = end; m != b.marks.begin();) {
        --m;
        if (m->x0 + b.max_width < x_start) break;
        visit(*m);
      }
    }
  }

 private:
  struct Bucket {
    std::vector<Mark> marks;
    float max_width = 0;
  };
  static long long Key(float baseline) {
    return static_cast<long long>(std::floor(std::clamp(baseline, -1e12f, 1e12f) * 4));
  }
  std::map<long long, Bucket> buckets_;
  std::vector<Mark> odd_;  // with coordinates that are not numbers
};

// Whether the nearest row on `side` (-1 above, +1 below) with text at x
// starts a cell exactly at x and leaves the strip before it empty.
bool NeighbourStartsCellAt(const MarkIndex& marks, float x, float baseline, float em, int side) {
  auto touches = [&](const Mark& m) {
    return m.x0 < x + kAlignEm * em && m.x1 > x - kStripEm * em;
  };
  auto distance = [&](const Mark& m) { return (m.baseline - baseline) * static_cast<float>(side); };
  // The baselines `from` to `to` points away on this side, and a little more.
  auto near = [&](float from, float to, auto&& visit) {
    float slack = 0.01f * em + 0.01f;
    float a = baseline + side * from, b = baseline + side * to;
    marks.Near(std::min(a, b) - slack, std::max(a, b) + slack, x - kStripEm * em, x + kAlignEm * em,
               visit);
  };
  float nearest = std::numeric_limits<float>::max();
  near(0.5f * em, kColumnReachEm * em, [&](const Mark& m) {
    float d = distance(m);
    if (d >= 0.5f * em && d <= kColumnReachEm * em && touches(m)) nearest = std::min(nearest, d);
  });
  if (nearest == std::numeric_limits<float>::max()) return false;
  bool aligned = false, left_of = false;
  near(nearest - 0.1f * em, nearest + 0.1f * em, [&](const Mark& m) {
    if (std::abs(distance(m) - nearest) > 0.1f * em || !touches(m)) return;
    if (m.cell_start && std::abs(m.x0 - x) < kAlignEm * em) {
      aligned = true;
    } else if (m.x0 < x - kAlignEm * em) {
      left_of = true;
    }
  });
  return aligned && !left_of;
}

// Whether text ending at `left_end` and text starting at `right_start` on
// one baseline are two table cells: the gap is narrower than any word space
// or wider than `widest_space`, and the rows above and below start a cell
// at the same x with an empty strip before it. Monospaced text lines up on
// its character grid anyway, so its alignment says nothing about cells,
// unless the two overlap: then they were set apart (a long name running
// over into the next cell).
bool CellBoundary(const MarkIndex& marks, float left_end, float right_start, float baseline,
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
            const MarkIndex& marks, std::vector<Line>& out) {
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

// A piece of a row taking in the pieces beside it: its extent, its size
// and the style at its two ends, as JoinsRow asks about them. The pieces it
// takes in are kept aside, with whether a word space separates them, and
// become its spans at the end (Spans): taking in a piece costs the same
// however many came before.
class JoiningRow {
 public:
  explicit JoiningRow(const Line& line)
      : box_(line.box),
        baseline_(line.baseline),
        front_flags_(line.spans.front().flags),
        back_flags_(line.spans.back().flags),
        back_tenths_(Tenths(line.spans.back())) {
    for (const Span& s : line.spans) characters_[Tenths(s)] += s.text.size();
    em_ = line.DominantSize();
  }

  const Box& box() const { return box_; }
  float baseline() const { return baseline_; }
  float em() const { return em_; }  // as Line::DominantSize of the joined line
  std::uint8_t front_flags() const { return front_flags_; }
  std::uint8_t back_flags() const { return back_flags_; }

  // Takes in piece `index` (`piece`), before or after it by position.
  void Take(size_t index, const Line& piece) {
    if (piece.box.x0 >= box_.CenterX()) {
      bool space = piece.box.x0 - box_.x1 > kWordGapEm * em_;
      if (space) ++characters_[back_tenths_];
      after_.push_back({index, space});
      back_flags_ = piece.spans.back().flags;
      back_tenths_ = Tenths(piece.spans.back());
    } else {
      bool space = box_.x0 - piece.box.x1 > kWordGapEm * em_;
      if (space) ++characters_[Tenths(piece.spans.back())];
      before_.push_back({index, space});
      front_flags_ = piece.spans.front().flags;
    }
    for (const Span& s : piece.spans) characters_[Tenths(s)] += s.text.size();
    box_.Include(piece.box);
    em_ = Dominant();
  }

  bool Took() const { return !before_.empty() || !after_.empty(); }

  // The joined line's spans: the pieces taken in before it (the last taken
  // first), its own, then those taken in after it.
  std::vector<Span> Spans(std::vector<Line>& pieces, size_t own) const {
    std::vector<Span> out;
    auto add = [&](size_t index) {
      for (Span& s : pieces[index].spans) out.push_back(std::move(s));
    };
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) {
      add(it->first);
      if (it->second) out.back().text += ' ';
    }
    add(own);
    for (const auto& [index, space] : after_) {
      if (space) out.back().text += ' ';
      add(index);
    }
    return out;
  }

 private:
  static int Tenths(const Span& s) { return static_cast<int>(std::lround(s.size * 10)); }

  // The size with the most characters, the smallest of equal counts.
  float Dominant() const {
    int best = 0;
    size_t most = 0;
    for (const auto& [tenths, count] : characters_) {
      if (count > most) {
        most = count;
        best = tenths;
      }
    }
    return best / 10.0f;
  }

  Box box_;
  float baseline_;
  float em_ = 0;
  std::uint8_t front_flags_, back_flags_;
  int back_tenths_;
  std::map<int, size_t> characters_;                     // by size in tenths of a point
  std::vector<std::pair<size_t, bool>> before_, after_;  // piece, word space between
};

// Whether `small` sits on `host`'s row: overlapping it vertically and
// touching it horizontally, with no cell boundary or cell border between.
// `small_em` is the small piece's dominant size.
bool JoinsRow(const JoiningRow& host, const Line& small, float small_em, const MarkIndex& marks,
              const std::vector<Box>& rules) {
  float em = host.em();
  const Box& box = host.box();
  float overlap = VerticalOverlap(box, small.box);
  float h = std::min(box.Height(), small.box.Height());
  if (h <= 0 || overlap < 0.5f * h) return false;
  bool same_baseline = std::abs(host.baseline() - small.baseline) < 0.2f * em;
  if (!same_baseline && small_em > 0.9f * em) return false;
  float gap = std::max(small.box.x0 - box.x1, box.x0 - small.box.x1);
  // A raised or lowered run sits close to its host; one that leads the row
  // (a note's marker) may have a word space after it.
  float reach = same_baseline ? kSplitGapEm : small.box.x1 <= box.x0 ? 0.75f : 0.5f;
  if (gap >= reach * em) return false;
  bool host_left = box.x0 <= small.box.x0;
  const Box& left = host_left ? box : small.box;
  const Box& right = host_left ? small.box : box;
  if (RuleBetween(left, right, rules)) return false;
  if (!same_baseline) return true;
  return !CellBoundary(marks, left.x1, right.x0, host.baseline(), em, kWideSpaceEm * em,
                       host_left ? host.back_flags() : small.spans.back().flags,
                       host_left ? small.spans.front().flags : host.front_flags());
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

// The pieces of a page by the bands of its height they cross, so that a
// piece looks for the pieces of its own row among its neighbours only.
// Pieces are known by their rank in the order of joining.
class RowNeighbours {
 public:
  RowNeighbours(const std::vector<Line>& pieces, const std::vector<size_t>& order)
      : pieces_(pieces), order_(order) {
    std::vector<float> heights;
    for (const Line& l : pieces) heights.push_back(l.box.Height());
    if (!heights.empty()) {
      std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
      float median = heights[heights.size() / 2];
      if (std::isfinite(median)) height_ = std::max(1.0f, median);
    }
    for (size_t rank = 0; rank < order.size(); ++rank) {
      const Box& b = pieces[order[rank]].box;
      auto bands = Bands(b.y0, b.y1);
      if (!bands) {
        tall_.push_back(rank);
        continue;
      }
      for (long long band = bands->first; band <= bands->second; ++band)
        bands_[band].push_back(rank);
    }
  }

  // Visits once each, in increasing rank, the pieces past rank `after` that
  // may lie within `reach()`, a region that grows while the walk goes on:
  // `visit(rank)` returns whether it made the region grow, and the walk
  // then looks in the bands it has grown into as well.
  template <typename Reach, typename Visit>
  void Walk(Reach&& reach, size_t after, Visit&& visit) const {
    // Cursors into lists of ranks, the lowest rank on top.
    using Cursor = std::pair<const size_t*, const size_t*>;  // next, end
    auto later = [](const Cursor& a, const Cursor& b) { return *a.first > *b.first; };
    std::priority_queue<Cursor, std::vector<Cursor>, decltype(later)> heads(later);
    auto open = [&](const std::vector<size_t>& ranks, size_t past) {
      auto from = std::upper_bound(ranks.begin(), ranks.end(), past);
      if (from != ranks.end()) heads.push({&*from, ranks.data() + ranks.size()});
    };
    // Every rank, for a region too tall for bands.
    std::vector<size_t> all;
    std::optional<std::pair<long long, long long>> covered;
    bool everything = false;
    auto cover = [&](size_t past) {
      if (everything) return;
      Box region = reach();
      auto bands = Bands(region.y0, region.y1);
      if (!bands) {
        everything = true;
        all.resize(order_.size());
        for (size_t r = 0; r < all.size(); ++r) all[r] = r;
        open(all, past);
        return;
      }
      for (long long band = bands->first; band <= bands->second; ++band) {
        if (covered && band >= covered->first && band <= covered->second) continue;
        auto it = bands_.find(band);
        if (it != bands_.end()) open(it->second, past);
      }
      covered = covered ? std::make_pair(std::min(covered->first, bands->first),
                                         std::max(covered->second, bands->second))
                        : *bands;
    };
    open(tall_, after);
    cover(after);
    std::optional<size_t> last;
    while (!heads.empty()) {
      Cursor c = heads.top();
      heads.pop();
      size_t rank = *c.first;
      if (++c.first != c.second) heads.push(c);
      if (rank == last) continue;  // a piece in several bands
      last = rank;
      const Box& b = pieces_[order_[rank]].box;
      Box region = reach();
      if (b.x1 < region.x0 || b.x0 > region.x1 || b.y1 < region.y0 || b.y0 > region.y1) continue;
      if (visit(rank)) cover(rank);
    }
  }

 private:
  // A piece crossing more bands than this is looked at by every walk.
  static constexpr long long kMaxBands = 64;

  std::optional<std::pair<long long, long long>> Bands(float y0, float y1) const {
    float first = std::floor(y0 / height_), last = std::floor(y1 / height_);
    if (!std::isfinite(first) || !std::isfinite(last) || std::abs(first) > 1e15f ||
        std::abs(last) > 1e15f || last - first > kMaxBands || last < first) {
      return std::nullopt;
    }
    return std::make_pair(static_cast<long long>(first), static_cast<long long>(last));
  }

  const std::vector<Line>& pieces_;
  const std::vector<size_t>& order_;
  float height_ = 1;
  std::unordered_map<long long, std::vector<size_t>> bands_;  // ranks, increasing
  std::vector<size_t> tall_;
};

// Where a piece joining `host` must lie: overlapping its height, within a
// font size of it across.
Box JoinReach(const JoiningRow& host) {
  return {host.box().x0 - host.em(), host.box().y0, host.box().x1 + host.em(), host.box().y1};
}

}  // namespace

std::vector<Line> LinesFromGlyphRows(const std::vector<std::vector<Glyph>>& rows,
                                     const std::vector<LinkArea>& links, int page,
                                     const std::vector<Box>& vertical_rules) {
  std::vector<std::vector<bool>> spread;
  for (const auto& row : rows) spread.push_back(SpreadLetterGaps(row));
  MarkIndex marks(MarksOf(rows, spread));
  std::vector<Line> pieces;
  for (size_t r = 0; r < rows.size(); ++r) {
    CutRow(rows[r], spread[r], links, page, vertical_rules, marks, pieces);
  }
  for (Line& l : pieces) SetBaselineAndScripts(l);
  // Join pieces of one row, biggest type first so markers find their host.
  std::vector<float> sizes;
  for (const Line& l : pieces) sizes.push_back(l.DominantSize());
  std::vector<size_t> order(pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
  RowNeighbours neighbours(pieces, order);
  std::vector<bool> gone(pieces.size(), false);
  for (size_t oi = 0; oi < order.size(); ++oi) {
    size_t i = order[oi];
    if (gone[i]) continue;
    // Pass after pass over the pieces after it in the order, until one
    // takes in none; each piece is tested against the host as it is then.
    JoiningRow host(pieces[i]);
    for (bool merged = true; merged;) {
      merged = false;
      neighbours.Walk([&] { return JoinReach(host); }, oi,
                      [&](size_t oj) {
                        size_t j = order[oj];
                        if (gone[j] || !JoinsRow(host, pieces[j], sizes[j], marks, vertical_rules))
                          return false;
                        host.Take(j, pieces[j]);
                        gone[j] = true;
                        merged = true;
                        return true;
                      });
    }
    if (host.Took()) {
      pieces[i].spans = host.Spans(pieces, i);
      pieces[i].box = host.box();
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
