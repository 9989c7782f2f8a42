#include "tables.h"

#include <algorithm>
#include <cmath>

#include "reading_order.h"

namespace pdf {

namespace {

// The pieces sharing one baseline.
struct Row {
  std::vector<size_t> pieces;  // indices into the page's lines
  float baseline = 0;
  float top = 0, bottom = 0;
  float left = 0, right = 0;
};

std::vector<Row> GroupRows(const std::vector<Line>& lines) {
  std::vector<size_t> order(lines.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return lines[a].baseline < lines[b].baseline; });
  std::vector<Row> rows;
  for (size_t i : order) {
    const Line& l = lines[i];
    if (rows.empty() || l.baseline - rows.back().baseline > 0.3f * l.DominantSize()) {
      rows.push_back({{}, l.baseline, l.box.y0, l.box.y1, l.box.x0, l.box.x1});
    }
    Row& r = rows.back();
    r.pieces.push_back(i);
    r.top = std::min(r.top, l.box.y0);
    r.bottom = std::max(r.bottom, l.box.y1);
    r.left = std::min(r.left, l.box.x0);
    r.right = std::max(r.right, l.box.x1);
  }
  return rows;
}

bool AllNarrow(const Row& r, const std::vector<Line>& lines, float limit) {
  return std::all_of(r.pieces.begin(), r.pieces.end(),
                     [&](size_t i) { return lines[i].box.Width() < limit; });
}

// The page's text columns (between its gutters), for telling a table row
// from a row of the page's own columns.
struct PageColumns {
  std::vector<Gutter> gutters;
  float left = 0, right = 0;
  size_t Of(const Line& l) const {
    size_t c = 0;
    while (c < gutters.size() && l.box.CenterX() > gutters[c].x1) ++c;
    return c;
  }
  float Width(size_t c) const {
    float x0 = c == 0 ? left : gutters[c - 1].x1;
    float x1 = c == gutters.size() ? right : gutters[c].x0;
    return x1 - x0;
  }
};

// Several pieces side by side in one text column: three or more, or two
// short ones (a line cut at a wide gap is not a table), not all code.
bool IsTableRow(const Row& r, const std::vector<Line>& lines, const PageColumns& page) {
  // Code with aligned comments is not a table.
  if (std::all_of(r.pieces.begin(), r.pieces.end(),
                  [&](size_t i) { return lines[i].AllFlags(kMonospace); })) {
    return false;
  }
  std::vector<std::vector<size_t>> by_column(page.gutters.size() + 1);
  for (size_t i : r.pieces) by_column[page.Of(lines[i])].push_back(i);
  for (size_t c = 0; c < by_column.size(); ++c) {
    const auto& pieces = by_column[c];
    if (pieces.size() >= 3) return true;
    float narrow = 0.45f * page.Width(c);
    if (pieces.size() == 2 && lines[pieces[0]].box.Width() < narrow &&
        lines[pieces[1]].box.Width() < narrow) {
      return true;
    }
  }
  return false;
}

// Column ranges: the x ranges the pieces cover, split at strips that no
// piece covers, or only one in a table of many rows (a cell's text running
// over its border).
std::vector<std::pair<float, float>> Columns(const std::vector<Row>& rows, size_t from, size_t to,
                                             const std::vector<Line>& lines) {
  float left = 1e9f, right = -1e9f;
  size_t pieces = 0;
  for (size_t r = from; r < to; ++r) {
    for (size_t i : rows[r].pieces) {
      left = std::min(left, lines[i].box.x0);
      right = std::max(right, lines[i].box.x1);
      ++pieces;
    }
  }
  size_t bins = static_cast<size_t>(std::ceil(right - left)) + 2;
  std::vector<int> cover(bins, 0);
  for (size_t r = from; r < to; ++r) {
    for (size_t i : rows[r].pieces) {
      size_t a = static_cast<size_t>(lines[i].box.x0 - left);
      size_t b = std::min(bins - 1, static_cast<size_t>(lines[i].box.x1 - left));
      for (size_t k = a; k <= b; ++k) ++cover[k];
    }
  }
  int open = pieces >= 24 ? 1 : 0;
  std::vector<std::pair<float, float>> columns;
  size_t k = 0;
  while (k < bins) {
    while (k < bins && cover[k] <= open) ++k;
    size_t start = k;
    while (k < bins && cover[k] > open) ++k;
    if (k > start)
      columns.push_back({left + static_cast<float>(start), left + static_cast<float>(k)});
  }
  if (columns.empty()) columns.push_back({left, right});
  return columns;
}

// The column a piece starts in (its start is what aligns with the cell's).
size_t ColumnOf(const Line& l, const std::vector<std::pair<float, float>>& columns) {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (l.box.x0 + 1 < columns[c].second) return c;
  }
  return columns.size() - 1;
}

PageTable BuildTable(const std::vector<Row>& rows, size_t from, size_t to,
                     const std::vector<Line>& lines) {
  auto columns = Columns(rows, from, to, lines);
  PageTable t;
  t.box = {1e9f, 1e9f, -1e9f, -1e9f};
  size_t ncols = columns.size();
  std::vector<std::vector<bool>> hits;
  for (size_t r = from; r < to; ++r) {
    std::vector<bool> hit(ncols, false);
    for (size_t i : rows[r].pieces) hit[ColumnOf(lines[i], columns)] = true;
    hits.push_back(hit);
  }
  // Where the first column never wraps (ids, names), its text starts each
  // row; otherwise a row starts where most columns begin text together.
  bool first_column_leads = true;
  size_t first_column_rows = 0;
  for (size_t k = 0; k < hits.size(); ++k) {
    if (!hits[k][0]) continue;
    ++first_column_rows;
    if (k + 1 < hits.size() && hits[k + 1][0]) first_column_leads = false;
  }
  first_column_leads = first_column_leads && first_column_rows >= 2;
  std::vector<std::vector<Line>> row(ncols);
  bool started = false;
  for (size_t r = from; r < to; ++r) {
    const std::vector<bool>& hit = hits[r - from];
    size_t filled = static_cast<size_t>(std::count(hit.begin(), hit.end(), true));
    bool starts_row = first_column_leads ? hit[0] : filled >= std::max<size_t>(2, (ncols + 1) / 2);
    // Lines above the first full row belong to it (header text set low).
    if (starts_row && started) {
      t.rows.push_back(std::move(row));
      row.assign(ncols, {});
    }
    started = started || starts_row;
    for (size_t i : rows[r].pieces) {
      row[ColumnOf(lines[i], columns)].push_back(lines[i]);
      t.box.Include(lines[i].box);
    }
  }
  t.rows.push_back(std::move(row));
  return t;
}

}  // namespace

std::vector<PageTable> ExtractTables(std::vector<Line>& lines, const Box& page_box) {
  std::vector<Row> rows = GroupRows(lines);
  float width = page_box.Width();
  PageColumns page{PageGutters(lines), 1e9f, -1e9f};
  for (const Line& l : lines) {
    page.left = std::min(page.left, l.box.x0);
    page.right = std::max(page.right, l.box.x1);
  }
  std::vector<PageTable> tables;
  std::vector<bool> taken(lines.size(), false);
  size_t r = 0, first_free = 0;  // rows before first_free belong to a table
  while (r < rows.size()) {
    if (!IsTableRow(rows[r], lines, page)) {
      ++r;
      continue;
    }
    // Extend over table rows and short continuation rows close below.
    size_t end = r + 1, table_rows = 1, last_table_row = r;
    float left = rows[r].left, right = rows[r].right;
    while (end < rows.size()) {
      const Row& next = rows[end];
      const Row& prev = rows[end - 1];
      float em = lines[next.pieces.front()].DominantSize();
      if (next.top - prev.bottom > 1.5f * em) break;
      bool inside = next.left >= left - em && next.right <= right + em;
      if (IsTableRow(next, lines, page) && inside) {
        ++table_rows;
        last_table_row = end;
      } else if (!inside || !AllNarrow(next, lines, 0.3f * width)) {
        break;
      }
      ++end;
    }
    end = last_table_row + 1;
    // Header text set above the first full row (wrapped column titles).
    size_t start = r;
    while (start > 0 && start > first_free) {
      const Row& above = rows[start - 1];
      float em = lines[above.pieces.front()].DominantSize();
      if (rows[start].top - above.bottom > 1.5f * em || above.left < left - em ||
          above.right > right + em || !AllNarrow(above, lines, 0.3f * width)) {
        break;
      }
      --start;
    }
    r = start;
    if (table_rows >= 2 && end - r >= 3) {
      PageTable t = BuildTable(rows, r, end, lines);
      if (t.rows.size() >= 2 && t.rows.front().size() >= 2) {
        for (size_t k = r; k < end; ++k) {
          for (size_t i : rows[k].pieces) taken[i] = true;
        }
        tables.push_back(std::move(t));
        first_free = end;
      }
    }
    r = end;
  }
  if (tables.empty()) return tables;
  std::vector<Line> kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!taken[i]) kept.push_back(std::move(lines[i]));
  }
  lines = std::move(kept);
  return tables;
}

}  // namespace pdf
