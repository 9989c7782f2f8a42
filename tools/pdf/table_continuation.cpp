#include "table_continuation.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string>

namespace pdf {

namespace {

// Glyph boxes and rules round differently from one page to the next.
constexpr float kSlack = 2;

bool OverlapsAcross(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1;
}

// Where a table stands among what its page holds besides it.
struct Surroundings {
  bool above = false, below = false;  // content over or under it
  bool left = false, right = false;   // content wholly to one side of it
};

Surroundings SurroundingsOf(const std::vector<PageTable>& tables, size_t at, const Page& page) {
  std::vector<Box> others;
  for (const Line& l : page.lines) others.push_back(l.box);
  for (const PageImage& img : page.images) others.push_back(img.box);
  for (size_t k = 0; k < tables.size(); ++k) {
    if (k != at) others.push_back(tables[k].box);
  }
  const Box& box = tables[at].box;
  Surroundings s;
  for (const Box& o : others) {
    if (o.x1 <= box.x0 + kSlack) {
      s.left = true;
    } else if (o.x0 >= box.x1 - kSlack) {
      s.right = true;
    } else if (OverlapsAcross(o, box)) {
      s.above = s.above || o.y1 <= box.y0 + kSlack;
      s.below = s.below || o.y0 >= box.y1 - kSlack;
    }
  }
  return s;
}

// Each column's x range, from its cells' lines, relative to the table's
// left edge; none for a column without text.
std::vector<std::optional<std::pair<float, float>>> ColumnSpans(const PageTable& t) {
  size_t columns = 0;
  for (const auto& row : t.rows) columns = std::max(columns, row.size());
  std::vector<std::optional<std::pair<float, float>>> spans(columns);
  for (const auto& row : t.rows) {
    for (size_t c = 0; c < row.size(); ++c) {
      for (const Line& l : row[c]) {
        std::pair<float, float> x{l.box.x0 - t.box.x0, l.box.x1 - t.box.x0};
        spans[c] = spans[c] ? std::pair{std::min(spans[c]->first, x.first),
                                        std::max(spans[c]->second, x.second)}
                            : x;
      }
    }
  }
  return spans;
}

bool ColumnsLineUp(const PageTable& a, const PageTable& b) {
  auto sa = ColumnSpans(a), sb = ColumnSpans(b);
  if (sa.size() != sb.size() || sa.size() < 2) return false;
  for (size_t c = 0; c < sa.size(); ++c) {
    if (sa[c] && sb[c] &&
        (sa[c]->first >= sb[c]->second + kSlack || sb[c]->first >= sa[c]->second + kSlack)) {
      return false;
    }
  }
  return true;
}

using Row = std::vector<std::vector<Line>>;

// A row's words run together: a header set again reads the same, however
// its text is split into cells and lines.
std::string Letters(const Row& row) {
  std::string out;
  for (const auto& cell : row) {
    for (const Line& l : cell) {
      for (char c : l.Text()) {
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
      }
    }
  }
  return out;
}

// A table's place: its page and its index among the page's tables.
struct Place {
  size_t page, index;
  bool operator==(const Place&) const = default;
};

// Appends the part that follows `host`'s last rows; merged cells that start
// in a row left out go with it.
void Append(PageTable& host, PageTable&& part) {
  size_t from = 0;
  if (from < part.rows.size() && Letters(part.rows[from]) == Letters(host.rows.front())) ++from;
  if (host.open_bottom && from < part.rows.size() &&
      part.rows[from].size() == host.rows.back().size()) {
    for (size_t c = 0; c < part.rows[from].size(); ++c) {
      auto& cell = host.rows.back()[c];
      cell.insert(cell.end(), std::make_move_iterator(part.rows[from][c].begin()),
                  std::make_move_iterator(part.rows[from][c].end()));
    }
    ++from;
  }
  for (const MergedCell& m : part.merged) {
    if (m.row >= from)
      host.merged.push_back({m.row - from + host.rows.size(), m.column, m.rows, m.columns});
  }
  host.rows.insert(host.rows.end(),
                   std::make_move_iterator(part.rows.begin() + static_cast<std::ptrdiff_t>(from)),
                   std::make_move_iterator(part.rows.end()));
  host.open_bottom = part.open_bottom;
}

using Links = std::vector<std::vector<std::optional<Place>>>;

// The part that continues the table at `at`: of those that could, the one
// in the nearest column of its page, or else on the next page.
std::optional<Place> NextPart(const std::vector<PageLayout>& layouts, const Links& before,
                              Place at) {
  for (size_t p = at.page; p < before.size() && p <= at.page + 1; ++p) {
    const std::vector<PageTable>& tables = layouts[p].tables;
    std::optional<Place> nearest;
    for (size_t k = 0; k < before[p].size(); ++k) {
      if (before[p][k] == at && (!nearest || tables[k].box.x0 < tables[nearest->index].box.x0)) {
        nearest = Place{p, k};
      }
    }
    if (nearest) return nearest;
  }
  return std::nullopt;
}

// The part each table continues, if any.
Links FindContinuations(const std::vector<PageLayout>& layouts, const std::vector<Page>& pages) {
  std::vector<std::vector<Surroundings>> around(layouts.size());
  for (size_t p = 0; p < layouts.size(); ++p) {
    for (size_t k = 0; k < layouts[p].tables.size(); ++k)
      around[p].push_back(SurroundingsOf(layouts[p].tables, k, pages[p]));
  }
  Links before(layouts.size());
  for (size_t p = 0; p < layouts.size(); ++p) {
    const std::vector<PageTable>& tables = layouts[p].tables;
    before[p].resize(tables.size());
    for (size_t b = 0; b < tables.size(); ++b) {
      const PageTable& part = tables[b];
      if (around[p][b].above) continue;
      // The nearest column to the left on this page that a table closes.
      std::optional<Place> found;
      for (size_t a = 0; a < tables.size(); ++a) {
        const PageTable& t = tables[a];
        if (a == b || around[p][a].below || t.box.x1 > part.box.x0 + kSlack ||
            t.box.y1 < part.box.y0 || !ColumnsLineUp(t, part)) {
          continue;
        }
        if (!found || t.box.x1 > tables[found->index].box.x1) found = Place{p, a};
      }
      // Or the table that ends the page before.
      if (!found && p > 0 && !around[p][b].left) {
        const std::vector<PageTable>& before_page = layouts[p - 1].tables;
        for (size_t a = 0; a < before_page.size(); ++a) {
          const Surroundings& s = around[p - 1][a];
          if (!s.below && !s.right && ColumnsLineUp(before_page[a], part)) found = Place{p - 1, a};
        }
      }
      before[p][b] = found;
    }
  }
  return before;
}

}  // namespace

void JoinContinuedTables(std::vector<PageLayout>& layouts, const std::vector<Page>& pages) {
  Links before = FindContinuations(layouts, pages);
  // Each chain's parts join its first table in the order they follow it. A
  // table takes one continuation: a second part claiming it stays a table. A
  // part met before the table it continues has taken its own continuations
  // already, and brings them along.
  std::vector<std::vector<bool>> joined(layouts.size());
  for (size_t p = 0; p < layouts.size(); ++p) joined[p].assign(layouts[p].tables.size(), false);
  for (size_t p = 0; p < layouts.size(); ++p) {
    for (size_t k = 0; k < layouts[p].tables.size(); ++k) {
      if (joined[p][k]) continue;
      for (std::optional<Place> at = NextPart(layouts, before, {p, k});
           at && !joined[at->page][at->index]; at = NextPart(layouts, before, *at)) {
        Append(layouts[p].tables[k], std::move(layouts[at->page].tables[at->index]));
        joined[at->page][at->index] = true;
      }
    }
  }
  for (size_t p = 0; p < layouts.size(); ++p) {
    std::vector<PageTable> kept;
    for (size_t k = 0; k < layouts[p].tables.size(); ++k) {
      if (!joined[p][k]) kept.push_back(std::move(layouts[p].tables[k]));
    }
    layouts[p].tables = std::move(kept);
  }
}

}  // namespace pdf
