#include "table_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

#include "reading_order.h"
#include "text_measures.h"

namespace pdf {

namespace {

// A rule is at most this thick (points); heavier strokes are bars and boxes.
constexpr float kThinRule = 3;
// Segments of one rule meet, or nearly: a grid drawn cell by cell leaves
// hairline gaps where its segments are rounded to device pixels.
constexpr float kJoinGap = 2;
// Parallel rules closer than this are one border drawn twice (each cell
// drawing its own side); no line of text fits between them.
constexpr float kSameRule = 4;

// A straight rule: `at` is its height (horizontal) or its x (vertical),
// `from` and `to` its ends along it.
struct Rule {
  float at, from, to;
};

// Thin shapes split by direction: `across` the horizontal ones, `down` the
// vertical ones.
struct Ruling {
  std::vector<Rule> across, down;
};

Ruling ThinRules(const std::vector<Shape>& shapes) {
  Ruling r;
  for (const Shape& s : shapes) {
    const Box& b = s.box;
    if (b.Height() <= kThinRule && b.Width() > 3 * b.Height() + kJoinGap) {
      r.across.push_back({b.CenterY(), b.x0, b.x1});
    } else if (b.Width() <= kThinRule && b.Height() > 3 * b.Width() + kJoinGap) {
      r.down.push_back({b.CenterX(), b.y0, b.y1});
    }
  }
  return r;
}

// Segments on one line joined where they meet; segments less than
// kSameRule apart lie on one line, at their middle.
std::vector<Rule> JoinSegments(std::vector<Rule> segments) {
  std::sort(segments.begin(), segments.end(),
            [](const Rule& a, const Rule& b) { return a.at < b.at; });
  std::vector<Rule> out;
  for (size_t i = 0, j = 0; i < segments.size(); i = j) {
    j = i + 1;
    while (j < segments.size() && segments[j].at - segments[j - 1].at <= kSameRule) ++j;
    float at = (segments[i].at + segments[j - 1].at) / 2;
    std::sort(segments.begin() + static_cast<std::ptrdiff_t>(i),
              segments.begin() + static_cast<std::ptrdiff_t>(j),
              [](const Rule& a, const Rule& b) { return a.from < b.from; });
    size_t first = out.size();
    for (size_t k = i; k < j; ++k) {
      if (out.size() > first && segments[k].from <= out.back().to + kJoinGap) {
        out.back().to = std::max(out.back().to, segments[k].to);
      } else {
        out.push_back({at, segments[k].from, segments[k].to});
      }
    }
  }
  return out;
}

bool Meet(const Rule& across, const Rule& down) {
  return down.at >= across.from - kJoinGap && down.at <= across.to + kJoinGap &&
         across.at >= down.from - kJoinGap && across.at <= down.to + kJoinGap;
}

class DisjointSets {
 public:
  explicit DisjointSets(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  size_t Find(size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Unite(size_t a, size_t b) { parent_[Find(a)] = Find(b); }

 private:
  std::vector<size_t> parent_;
};

// Rules that meet, directly or through others: the ruling of one grid each.
std::vector<Ruling> ConnectedRulings(const Ruling& all) {
  size_t n = all.across.size();
  DisjointSets sets(n + all.down.size());
  for (size_t h = 0; h < n; ++h) {
    for (size_t v = 0; v < all.down.size(); ++v) {
      if (Meet(all.across[h], all.down[v])) sets.Unite(h, n + v);
    }
  }
  std::vector<Ruling> groups;
  std::vector<size_t> group_of(n + all.down.size(), SIZE_MAX);
  auto group = [&](size_t i) -> Ruling& {
    size_t& g = group_of[sets.Find(i)];
    if (g == SIZE_MAX) {
      g = groups.size();
      groups.emplace_back();
    }
    return groups[g];
  };
  for (size_t h = 0; h < n; ++h) group(h).across.push_back(all.across[h]);
  for (size_t v = 0; v < all.down.size(); ++v) group(n + v).down.push_back(all.down[v]);
  return groups;
}

// One direction's rules by the line they lie on (a grid drawn over a chart
// may hold thousands).
class RuleLines {
 public:
  explicit RuleLines(const std::vector<Rule>& rules) {
    for (const Rule& r : rules) lines_[r.at].push_back(r);
  }

  std::vector<float> Positions() const {
    std::vector<float> at;
    for (const auto& [position, rules] : lines_) at.push_back(position);
    return at;
  }

  // Whether the rules on line `at` cover most of the range [a, b] along it.
  bool Drawn(float at, float a, float b) const {
    float covered = 0;
    for (const Rule& r : On(at)) covered += std::max(0.f, std::min(r.to, b) - std::max(r.from, a));
    return covered >= 0.5f * (b - a);
  }

  // Where the rules on line `at` begin and end.
  float Start(float at) const {
    float start = std::numeric_limits<float>::max();
    for (const Rule& r : On(at)) start = std::min(start, r.from);
    return start;
  }
  float End(float at) const {
    float end = std::numeric_limits<float>::lowest();
    for (const Rule& r : On(at)) end = std::max(end, r.to);
    return end;
  }

  // Whether every rule lies within [a, b] along its line.
  bool AllWithin(float a, float b) const {
    return std::all_of(lines_.begin(), lines_.end(), [&](const auto& line) {
      return Start(line.first) >= a && End(line.first) <= b;
    });
  }

 private:
  const std::vector<Rule>& On(float at) const {
    static const std::vector<Rule> kNone;
    auto it = lines_.find(at);
    return it == lines_.end() ? kNone : it->second;
  }

  std::map<float, std::vector<Rule>> lines_;
};

// One cell of the lattice: the slots it covers, rows r0..r1 and columns
// c0..c1 (inclusive), and the lines inside it.
struct Cell {
  size_t r0, c0, r1, c1;
  std::vector<Line> lines;
};

// The slots between consecutive rule positions, joined into cells where the
// rule between two slots is not drawn.
class Lattice {
 public:
  explicit Lattice(const Ruling& ruling)
      : across_(ruling.across),
        down_(ruling.down),
        xs_(down_.Positions()),
        ys_(across_.Positions()) {
    if (xs_.size() < 2 || ys_.empty()) return;
    // Both side rules running on below the last rule across: a row cut by
    // the end of the page, its text going on overleaf; above the first: a
    // row going on from the page before.
    float bottom = std::min(down_.End(xs_.front()), down_.End(xs_.back()));
    if (bottom > ys_.back() + kSameRule) {
      ys_.push_back(bottom);
      open_bottom_ = true;
    }
    float top = std::max(down_.Start(xs_.front()), down_.Start(xs_.back()));
    if (top < ys_.front() - kSameRule) {
      ys_.insert(ys_.begin(), top);
      open_top_ = true;
    }
  }

  // Rows and columns of slots, and a frame around them that no rule runs
  // past (a frame open on one side), closed but where a row is cut by the
  // page.
  bool IsClosedGrid() const {
    if (xs_.size() < 3 || ys_.size() < 3) return false;
    if (!across_.AllWithin(xs_.front() - kSameRule, xs_.back() + kSameRule) ||
        !down_.AllWithin(ys_.front() - kSameRule, ys_.back() + kSameRule)) {
      return false;
    }
    for (size_t c = 0; c + 1 < xs_.size(); ++c) {
      if ((!open_top_ && !across_.Drawn(ys_.front(), xs_[c], xs_[c + 1])) ||
          (!open_bottom_ && !across_.Drawn(ys_.back(), xs_[c], xs_[c + 1]))) {
        return false;
      }
    }
    for (size_t r = 0; r + 1 < ys_.size(); ++r) {
      if (!down_.Drawn(xs_.front(), ys_[r], ys_[r + 1]) ||
          !down_.Drawn(xs_.back(), ys_[r], ys_[r + 1])) {
        return false;
      }
    }
    return true;
  }

  // The cells, or nothing when merged slots do not make rectangles.
  std::optional<std::vector<Cell>> Cells() const {
    size_t rows = ys_.size() - 1, cols = xs_.size() - 1;
    DisjointSets sets(rows * cols);
    for (size_t r = 0; r < rows; ++r) {
      for (size_t c = 0; c < cols; ++c) {
        if (c + 1 < cols && !down_.Drawn(xs_[c + 1], ys_[r], ys_[r + 1]))
          sets.Unite(r * cols + c, r * cols + c + 1);
        if (r + 1 < rows && !across_.Drawn(ys_[r + 1], xs_[c], xs_[c + 1]))
          sets.Unite(r * cols + c, (r + 1) * cols + c);
      }
    }
    std::vector<Cell> cells;
    std::vector<size_t> cell_of(rows * cols, SIZE_MAX), slots;
    for (size_t r = 0; r < rows; ++r) {
      for (size_t c = 0; c < cols; ++c) {
        size_t& k = cell_of[sets.Find(r * cols + c)];
        if (k == SIZE_MAX) {
          k = cells.size();
          cells.push_back({r, c, r, c, {}});
          slots.push_back(0);
        }
        cells[k].r1 = r;
        cells[k].c0 = std::min(cells[k].c0, c);
        cells[k].c1 = std::max(cells[k].c1, c);
        ++slots[k];
      }
    }
    for (size_t k = 0; k < cells.size(); ++k) {
      const Cell& cell = cells[k];
      if (slots[k] != (cell.r1 - cell.r0 + 1) * (cell.c1 - cell.c0 + 1)) return std::nullopt;
    }
    return cells;
  }

  Box Bounds() const { return {xs_.front(), ys_.front(), xs_.back(), ys_.back()}; }
  Box BoundsOf(const Cell& c) const { return {xs_[c.c0], ys_[c.r0], xs_[c.c1 + 1], ys_[c.r1 + 1]}; }
  size_t Rows() const { return ys_.size() - 1; }
  bool OpenTop() const { return open_top_; }
  bool OpenBottom() const { return open_bottom_; }
  size_t Columns() const { return xs_.size() - 1; }

  // The slot holding a point inside the grid.
  size_t RowAt(float y) const { return SlotAt(ys_, y); }
  size_t ColumnAt(float x) const { return SlotAt(xs_, x); }

 private:
  static size_t SlotAt(const std::vector<float>& edges, float v) {
    size_t k = static_cast<size_t>(std::upper_bound(edges.begin(), edges.end(), v) - edges.begin());
    return std::clamp<size_t>(k, 1, edges.size() - 1) - 1;
  }

  RuleLines across_, down_;
  std::vector<float> xs_, ys_;
  bool open_top_ = false, open_bottom_ = false;
};

bool Within(const Box& inner, const Box& outer, float slack) {
  return inner.x0 >= outer.x0 - slack && inner.x1 <= outer.x1 + slack &&
         inner.y0 >= outer.y0 - slack && inner.y1 <= outer.y1 + slack;
}

// Puts each line into the cell that holds its middle, the pieces of one row
// joined, top to bottom; false when a line crosses a side of its cell.
bool FillCells(const Lattice& lattice, const std::vector<Line>& lines,
               const std::vector<size_t>& inside, std::vector<Cell>& cells) {
  std::vector<size_t> cell_of(lattice.Rows() * lattice.Columns());
  for (size_t k = 0; k < cells.size(); ++k) {
    for (size_t r = cells[k].r0; r <= cells[k].r1; ++r) {
      for (size_t c = cells[k].c0; c <= cells[k].c1; ++c) cell_of[r * lattice.Columns() + c] = k;
    }
  }
  for (size_t i : inside) {
    const Line& l = lines[i];
    Cell& cell = cells[cell_of[lattice.RowAt(l.box.CenterY()) * lattice.Columns() +
                               lattice.ColumnAt(l.box.CenterX())]];
    if (!Within(l.box, lattice.BoundsOf(cell), 0.3f * l.DominantSize())) return false;
    cell.lines.push_back(l);
  }
  for (Cell& c : cells) {
    c.lines = JoinRowPieces(std::move(c.lines));
    std::sort(c.lines.begin(), c.lines.end(),
              [](const Line& a, const Line& b) { return a.baseline < b.baseline; });
  }
  return true;
}

// Two rows or more with two filled cells or more: a header and a row at
// least, not a framed box or a page ruled into columns under its title.
bool HasRowsOfCells(const std::vector<Cell>& cells, size_t rows) {
  std::vector<size_t> filled(rows, 0);
  for (const Cell& c : cells) filled[c.r0] += !c.lines.empty();
  return std::count_if(filled.begin(), filled.end(), [](size_t n) { return n >= 2; }) >= 2;
}

// Rows of text set between column rules with no rule across them (a table
// ruled down its columns only, which the table pass reads by its text): a
// lattice row whose filled cells, two or more, all hold three lines or more,
// each level with a line of another cell. (Two lines in every cell are as
// often one row's wrapped text.)
bool HoldsRowsOfText(const std::vector<Cell>& cells, size_t rows) {
  for (size_t r = 0; r < rows; ++r) {
    std::vector<const Cell*> filled;
    for (const Cell& c : cells) {
      if (c.r0 == r && !c.lines.empty()) filled.push_back(&c);
    }
    auto level_with_another = [&](const Cell* own, const Line& l) {
      return std::any_of(filled.begin(), filled.end(), [&](const Cell* c) {
        return c != own && std::any_of(c->lines.begin(), c->lines.end(), [&](const Line& o) {
                 return std::abs(o.baseline - l.baseline) < kSameRowEm * l.DominantSize();
               });
      });
    };
    if (filled.size() >= 2 && std::all_of(filled.begin(), filled.end(), [&](const Cell* c) {
          return c->lines.size() >= 3 &&
                 std::all_of(c->lines.begin(), c->lines.end(),
                             [&](const Line& l) { return level_with_another(c, l); });
        })) {
      return true;
    }
  }
  return false;
}

// The grid's table, taking its lines (marked in `taken`); nothing when its
// text crosses a drawn rule (rules over a figure or a form, not cells), when
// it has too few rows of cells or holds rows of text, or when it has more
// rows or columns than twice its lines (the mesh of a chart, not a table).
std::optional<PageTable> ReadGrid(const Ruling& ruling, const std::vector<Line>& lines,
                                  std::vector<bool>& taken) {
  Lattice lattice(ruling);
  if (!lattice.IsClosedGrid()) return std::nullopt;
  Box bounds = lattice.Bounds();
  std::vector<size_t> inside;
  for (size_t i = 0; i < lines.size(); ++i) {
    float x = lines[i].box.CenterX(), y = lines[i].box.CenterY();
    if (!taken[i] && x >= bounds.x0 && x <= bounds.x1 && y >= bounds.y0 && y <= bounds.y1)
      inside.push_back(i);
  }
  if (std::max(lattice.Rows(), lattice.Columns()) > 2 * inside.size()) return std::nullopt;
  std::optional<std::vector<Cell>> cells = lattice.Cells();
  if (!cells || !FillCells(lattice, lines, inside, *cells) ||
      !HasRowsOfCells(*cells, lattice.Rows()) || HoldsRowsOfText(*cells, lattice.Rows())) {
    return std::nullopt;
  }
  PageTable t;
  t.box = bounds;
  t.open_top = lattice.OpenTop();
  t.open_bottom = lattice.OpenBottom();
  t.rows.assign(lattice.Rows(), std::vector<std::vector<Line>>(lattice.Columns()));
  for (Cell& c : *cells) {
    t.rows[c.r0][c.c0] = std::move(c.lines);
    if (c.r1 > c.r0 || c.c1 > c.c0)
      t.merged.push_back({c.r0, c.c0, c.r1 - c.r0 + 1, c.c1 - c.c0 + 1});
  }
  for (size_t i : inside) taken[i] = true;
  return t;
}

}  // namespace

std::vector<PageTable> ExtractGridTables(std::vector<Line>& lines,
                                         const std::vector<Shape>& shapes) {
  Ruling thin = ThinRules(shapes);
  thin.across = JoinSegments(std::move(thin.across));
  thin.down = JoinSegments(std::move(thin.down));
  std::vector<PageTable> tables;
  std::vector<bool> taken(lines.size(), false);
  for (const Ruling& grid : ConnectedRulings(thin)) {
    if (std::optional<PageTable> t = ReadGrid(grid, lines, taken)) tables.push_back(std::move(*t));
  }
  std::sort(tables.begin(), tables.end(),
            [](const PageTable& a, const PageTable& b) { return a.box.y0 < b.box.y0; });
  RemoveTakenLines(lines, taken);
  return tables;
}

}  // namespace pdf
