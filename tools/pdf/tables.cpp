#include "tables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "lists.h"
#include "reading_order.h"
#include "table_ruling.h"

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
  // Pieces of one row left to right: a justified cell line split at its wide
  // word gaps reads in order.
  for (Row& r : rows) {
    std::sort(r.pieces.begin(), r.pieces.end(),
              [&](size_t a, size_t b) { return lines[a].box.x0 < lines[b].box.x0; });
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
  bool Crosses(const Line& l) const {
    return std::any_of(gutters.begin(), gutters.end(),
                       [&](const Gutter& g) { return l.box.x0 < g.x0 && l.box.x1 > g.x1; });
  }
  float Left(size_t c) const { return c == 0 ? left : gutters[c - 1].x1; }
  float Right(size_t c) const { return c == gutters.size() ? right : gutters[c].x0; }
  float Width(size_t c) const { return Right(c) - Left(c); }
  // Whether the pieces in column c of a page with several columns are one
  // justified line cut at its stretched word gaps: they run from the
  // column's one edge to the other with gaps of a few spaces at most.
  bool IsStretchedLine(size_t c, const std::vector<size_t>& pieces,
                       const std::vector<Line>& lines) const {
    if (gutters.empty() || pieces.empty()) return false;
    float em = lines[pieces.front()].DominantSize();
    for (size_t k = 1; k < pieces.size(); ++k) {
      if (lines[pieces[k]].box.x0 - lines[pieces[k - 1]].box.x1 > 3 * em) return false;
    }
    return lines[pieces.front()].box.x0 < Left(c) + 2 * em &&
           lines[pieces.back()].box.x1 > Right(c) - em;
  }
};

// Pieces side by side in one text column that read as cells: three or more,
// or two short ones (a line cut at a wide gap is not a table); not code with
// aligned comments, nor a list item's marker set apart from its text.
bool AreCells(const std::vector<size_t>& pieces, const std::vector<Line>& lines, float narrow) {
  if (std::all_of(pieces.begin(), pieces.end(),
                  [&](size_t i) { return lines[i].AllFlags(kMonospace); })) {
    return false;
  }
  if (pieces.size() >= 3) return true;
  if (pieces.size() != 2) return false;
  const std::string second = lines[pieces[1]].Text();
  if (SplitListMarker(lines[pieces[0]].Text() + " " + second).rest == second) return false;
  return lines[pieces[0]].box.Width() < narrow && lines[pieces[1]].box.Width() < narrow;
}

// A row is a table row when the pieces in one of the page's text columns
// read as cells; a row with a piece across a gutter (a table set across the
// columns) when all its pieces do.
bool IsTableRow(const Row& r, const std::vector<Line>& lines, const PageColumns& page) {
  if (std::any_of(r.pieces.begin(), r.pieces.end(),
                  [&](size_t i) { return page.Crosses(lines[i]); })) {
    return AreCells(r.pieces, lines, 0.45f * (page.right - page.left));
  }
  std::vector<std::vector<size_t>> by_column(page.gutters.size() + 1);
  for (size_t i : r.pieces) by_column[page.Of(lines[i])].push_back(i);
  for (size_t c = 0; c < by_column.size(); ++c) {
    if (AreCells(by_column[c], lines, 0.45f * page.Width(c)) &&
        !page.IsStretchedLine(c, by_column[c], lines)) {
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

// Where the table's rows part, line by line (true: a row starts here).
struct RowBreaks {
  std::vector<bool> at;
  // True when drawing or spacing marks every row; false when only a header
  // rule (or nothing) is drawn, and the body's rows are left to the text.
  bool complete = false;
};

// Rules drawn across the table part its rows when there are several (a
// grid); cells set apart by more space than their own lines part them where
// the spacing varies.
RowBreaks FindRowBreaks(const std::vector<Row>& rows, size_t from, size_t to, const Box& box,
                        float em, const HorizontalRuling& ruling) {
  std::vector<bool> ruled(to - from, false), spaced(to - from, false);
  float least_gap = 1e9f;
  for (size_t r = from + 1; r < to; ++r)
    least_gap = std::min(least_gap, rows[r].top - rows[r - 1].bottom);
  size_t rules = 0, gaps = 0;
  for (size_t r = from + 1; r < to; ++r) {
    ruled[r - from] = ruling.Separates(rows[r - 1].baseline, rows[r].baseline, box.x0, box.x1);
    spaced[r - from] = !ruled[r - from] && rows[r].top - rows[r - 1].bottom > least_gap + 0.2f * em;
    rules += ruled[r - from];
    gaps += spaced[r - from];
  }
  if (rules >= 2) return {ruled, true};
  if (gaps >= 2) {
    for (size_t k = 0; k < ruled.size(); ++k) spaced[k] = spaced[k] || ruled[k];
    return {spaced, true};
  }
  return {ruled, false};
}

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool GoesOnInLowerCase(char c) {
  return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
}

// A word wider than its cell is broken where the cell ends, with no hyphen:
// a line holding one word across the cell's whole width, from its left edge
// to its right, runs on into the line below when that goes on in lower case.
void JoinWordsBrokenAtCellEdge(std::vector<Line>& cell, std::pair<float, float> edges) {
  std::vector<Line> out;
  for (Line& l : cell) {
    if (!out.empty()) {
      Line& prev = out.back();
      std::string text = prev.Text(), next = l.Text();
      while (!text.empty() && text.back() == ' ') text.pop_back();
      float em = prev.DominantSize();
      if (!text.empty() && !next.empty() && text.find(' ') == std::string::npos &&
          IsWordCharacter(text.back()) && GoesOnInLowerCase(next.front()) &&
          prev.box.x0 <= edges.first + 0.5f * em && prev.box.x1 >= edges.second - 0.3f * em &&
          l.baseline > prev.baseline + 0.5f * em) {
        prev.spans.back().text =
            prev.spans.back().text.substr(0, prev.spans.back().text.find_last_not_of(' ') + 1);
        prev.spans.insert(prev.spans.end(), l.spans.begin(), l.spans.end());
        prev.box.Include(l.box);
        prev.baseline = l.baseline;
        continue;
      }
    }
    out.push_back(std::move(l));
  }
  cell = std::move(out);
}

PageTable BuildTable(const std::vector<Row>& rows, size_t from, size_t to,
                     const std::vector<Line>& lines, const HorizontalRuling& ruling) {
  auto columns = Columns(rows, from, to, lines);
  PageTable t;
  t.box = {1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t r = from; r < to; ++r) {
    for (size_t i : rows[r].pieces) t.box.Include(lines[i].box);
  }
  size_t ncols = columns.size();
  std::vector<std::vector<bool>> hits;
  for (size_t r = from; r < to; ++r) {
    std::vector<bool> hit(ncols, false);
    for (size_t i : rows[r].pieces) hit[ColumnOf(lines[i], columns)] = true;
    hits.push_back(hit);
  }
  RowBreaks breaks =
      FindRowBreaks(rows, from, to, t.box, lines[rows[from].pieces.front()].DominantSize(), ruling);
  // Lines above a header rule are the header row; the body starts below it.
  size_t body =
      static_cast<size_t>(std::find(breaks.at.begin(), breaks.at.end(), true) - breaks.at.begin());
  if (body == breaks.at.size()) body = 0;
  // Where the first column never wraps (ids, names), its text starts each
  // row; otherwise a row starts where most columns begin text together.
  bool first_column_leads = true;
  size_t first_column_rows = 0;
  for (size_t k = body; k < hits.size(); ++k) {
    if (!hits[k][0]) continue;
    ++first_column_rows;
    if (k + 1 < hits.size() && hits[k + 1][0]) first_column_leads = false;
  }
  first_column_leads = first_column_leads && first_column_rows >= 2;
  std::vector<std::vector<Line>> row(ncols);
  bool started = body > 0 || breaks.complete;
  for (size_t k = 0; k < hits.size(); ++k) {
    size_t filled = static_cast<size_t>(std::count(hits[k].begin(), hits[k].end(), true));
    bool starts_row = breaks.at[k];
    if (!breaks.complete && k > body) {
      starts_row = first_column_leads ? hits[k][0] : filled >= std::max<size_t>(2, (ncols + 1) / 2);
    }
    // Lines above the first full row belong to it (header text set low).
    if (starts_row && started) {
      t.rows.push_back(std::move(row));
      row.assign(ncols, {});
    }
    started = started || starts_row;
    for (size_t i : rows[from + k].pieces) row[ColumnOf(lines[i], columns)].push_back(lines[i]);
  }
  t.rows.push_back(std::move(row));
  for (auto& cells : t.rows) {
    for (size_t c = 0; c < ncols; ++c) JoinWordsBrokenAtCellEdge(cells[c], columns[c]);
  }
  return t;
}

}  // namespace

std::vector<PageTable> ExtractTables(std::vector<Line>& lines, const Box& page_box,
                                     const std::vector<Shape>& shapes) {
  std::vector<Row> rows = GroupRows(lines);
  float width = page_box.Width();
  PageColumns page{PageGutters(lines), 1e9f, -1e9f};
  for (const Line& l : lines) {
    page.left = std::min(page.left, l.box.x0);
    page.right = std::max(page.right, l.box.x1);
  }
  HorizontalRuling ruling(shapes);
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
    size_t first_column = page.Of(lines[rows[r].pieces.front()]);
    size_t last_column = page.Of(lines[rows[r].pieces.back()]);
    float line_gap = 1e9f;  // the closest two rows come: a cell's wrapped lines
    while (end < rows.size()) {
      const Row& next = rows[end];
      const Row& prev = rows[end - 1];
      float em = lines[next.pieces.front()].DominantSize();
      if (next.top - prev.bottom > 1.5f * em) break;
      bool inside = next.left >= left - em && next.right <= right + em;
      // A table row widens the table (its first row may be narrow titles)
      // within the page's text columns it started in; a row of one cell's
      // wrapped text stays inside it.
      bool same_columns = page.Of(lines[next.pieces.front()]) == first_column &&
                          page.Of(lines[next.pieces.back()]) == last_column;
      if (IsTableRow(next, lines, page) && (inside || same_columns)) {
        ++table_rows;
        last_table_row = end;
        left = std::min(left, next.left);
        right = std::max(right, next.right);
      } else if (!inside || !AllNarrow(next, lines, 0.3f * width)) {
        break;
      }
      line_gap = std::min(line_gap, next.top - prev.bottom);
      ++end;
    }
    // Rows after the last full one continue its cells while they follow at
    // the cells' own line spacing with no rule drawn in between.
    auto continues = [&](size_t upper, size_t lower) {
      float em = lines[rows[lower].pieces.front()].DominantSize();
      return rows[lower].top - rows[upper].bottom <= line_gap + 0.25f * em &&
             !ruling.Separates(rows[upper].baseline, rows[lower].baseline, left, right);
    };
    size_t last = last_table_row + 1;
    while (last < end && continues(last - 1, last)) ++last;
    end = last;
    // Header text set above the first full row (wrapped column titles).
    size_t start = r;
    while (start > 0 && start > first_free) {
      const Row& above = rows[start - 1];
      float em = lines[above.pieces.front()].DominantSize();
      if (!continues(start - 1, start) || above.left < left - em || above.right > right + em ||
          !AllNarrow(above, lines, 0.3f * width)) {
        break;
      }
      --start;
    }
    r = start;
    if (table_rows >= 2 && end - r >= 3) {
      PageTable t = BuildTable(rows, r, end, lines, ruling);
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
