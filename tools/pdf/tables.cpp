#include "tables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "lists.h"
#include "printed_contents.h"
#include "reading_order.h"
#include "table_columns.h"
#include "table_row_starts.h"
#include "table_ruling.h"
#include "text_measures.h"

namespace pdf {

namespace {

// Lengths in ems are of the text at hand; shares are of a width.

// A piece narrower than this share of its text column is short enough to be
// a cell.
constexpr float kCellShareOfColumn = 0.45f;
// Rows whose pieces are all narrower than this share of the page may go on
// a table: continuation rows, header text set above it.
constexpr float kShortShareOfPage = 0.3f;
// A line covering this share of a width fills it.
constexpr float kFillShare = 0.75f;
// Lines of prose follow at most this far apart, baseline to baseline (ems):
// a line step of loose leading.
constexpr float kProseStepEm = 1.6f;
// Lines filling each of two columns this many times make the page's own
// columns of prose, not a table.
constexpr size_t kProseLines = 3;
// A gap wider than this between rows (ems, bottom to top) ends a table: a
// blank line or more.
constexpr float kTableGapEm = 1.5f;
// Rows set this much further apart than the closest rows (ems) part there:
// a table's rows may stand only a fifth of an em further apart than a
// cell's wrapped lines.
constexpr float kRowBreakSpacingEm = 0.2f;
// Lines below a table's last full row go on its cells while they keep to
// the cells' own line spacing within this (ems): a little looser than
// parting rows, for the spacing of a cell's lines varies that much.
constexpr float kCellSpacingSlackEm = 0.25f;
// Line starts (or ends) this close (ems) line up: a cell's wrapped lines, a
// label set flush right.
constexpr float kAlignedEm = 0.5f;
// A word broken where its cell ends reaches the cell's right edge this
// closely (ems): closer than most letters are wide.
constexpr float kBrokenWordReachEm = 0.3f;
// The cell's next line, where a broken word goes on, lies at least this far
// below (ems).
constexpr float kNextCellLineEm = 0.5f;
// A table has at least this many rows of cells, spread over this many
// lines, and this many columns.
constexpr size_t kMinTableRows = 2, kMinTableLines = 3, kMinTableColumns = 2;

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
    if (rows.empty() || l.baseline - rows.back().baseline > kSideBySideRowEm * l.DominantSize()) {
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

// The row's pieces read left to right as one line.
std::string RowText(const Row& r, const std::vector<Line>& lines) {
  std::string text;
  for (size_t i : r.pieces) text += (text.empty() ? "" : " ") + lines[i].Text();
  return text;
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
  std::pair<float, float> Range(size_t c) const {
    return {c == 0 ? left : gutters[c - 1].x1, c == gutters.size() ? right : gutters[c].x0};
  }
  float Width(size_t c) const { return Range(c).second - Range(c).first; }
};

// Whether `rows` run from one edge of their page column to the other, but
// for the last, which only starts at the left edge: the lines of a
// paragraph of justified prose cut at wide word spaces, not table rows (a
// table's last cell seldom ends at the column's edge on every line).
bool ReadAsJustifiedProse(const std::vector<Row>& rows, size_t from, size_t to,
                          const std::vector<Line>& lines,
                          const std::vector<PageColumns>& columns_at) {
  for (size_t r = from; r < to; ++r) {
    const Line& first = lines[rows[r].pieces.front()];
    auto [x0, x1] = columns_at[r].Range(columns_at[r].Of(first));
    float em = first.DominantSize();
    if (rows[r].left > x0 + em || (r + 1 < to && rows[r].right < x1 - em)) return false;
  }
  return true;
}

// Whether `l` lies within [x0, x1] and fills most of it.
bool FillsWidth(const Line& l, float x0, float x1) {
  float em = l.DominantSize();
  return l.box.x0 >= x0 - em && l.box.x1 <= x1 + em && l.box.Width() >= kFillShare * (x1 - x0);
}

// How many lines of `band` fill most of [x0, x1].
size_t LongLines(const std::vector<const Line*>& band, float x0, float x1) {
  return static_cast<size_t>(std::count_if(band.begin(), band.end(),
                                           [&](const Line* l) { return FillsWidth(*l, x0, x1); }));
}

// Whether lines [x0, x1] of `band` hold running text: two lines in a row,
// each filling most of that width, at a line spacing apart.
bool HoldsProse(const std::vector<const Line*>& band, float x0, float x1) {
  size_t run = 0;
  const Line* prev = nullptr;
  for (const Line* l : band) {
    float em = l->DominantSize();
    if (l->box.x0 < x0 - em || l->box.x1 > x1 + em) continue;
    bool long_line = FillsWidth(*l, x0, x1);
    bool close = prev && l->baseline - prev->baseline <= kProseStepEm * em;
    run = !long_line ? 0 : close ? run + 1 : 1;
    if (run >= 2) return true;
    prev = long_line ? l : nullptr;
  }
  return false;
}

// For each row, the page's gutters that part running text there. A gutter
// counts in a band of rows (between lines or rules that cross it) only
// where the text columns on both of its sides hold prose: the empty strip
// between two table columns, bounded by the text or the rules above and
// below the table, has only cells beside it.
std::vector<std::vector<Gutter>> GuttersByRow(const std::vector<Row>& rows,
                                              const std::vector<Line>& lines,
                                              const std::vector<Gutter>& gutters, float left,
                                              float right, const HorizontalRuling& ruling) {
  std::vector<std::vector<Gutter>> out(rows.size());
  for (size_t g = 0; g < gutters.size(); ++g) {
    float side_x0 = g == 0 ? left : gutters[g - 1].x1;
    float side_x1 = g + 1 == gutters.size() ? right : gutters[g + 1].x0;
    auto crosses = [&](const Row& r) {
      return std::any_of(r.pieces.begin(), r.pieces.end(),
                         [&](size_t i) { return Spans(lines[i], gutters[g]); });
    };
    auto ruled_above = [&](size_t k) {
      float reach = kGutterReachEm * lines[rows[k].pieces.front()].DominantSize();
      return ruling.Separates(rows[k - 1].baseline, rows[k].baseline, gutters[g].x0 - reach,
                              gutters[g].x1 + reach);
    };
    size_t r = 0;
    while (r < rows.size()) {
      size_t end = r;
      while (end < rows.size() && !crosses(rows[end]) && !(end > r && ruled_above(end))) ++end;
      std::vector<const Line*> band;
      for (size_t k = r; k < end; ++k) {
        for (size_t i : rows[k].pieces) band.push_back(&lines[i]);
      }
      if (HoldsProse(band, side_x0, gutters[g].x0) && HoldsProse(band, gutters[g].x1, side_x1)) {
        for (size_t k = r; k < end; ++k) out[k].push_back(gutters[g]);
      }
      r = end < rows.size() && crosses(rows[end]) ? end + 1 : end;
    }
  }
  return out;
}

// Whether rows [from, to) are entries of a printed contents set without
// leaders (chapter titles, say, their page numbers far to the right) beside
// entries with leaders: most of them end in a page number, and a row with
// leaders stands just above or below them.
bool BesideContents(const std::vector<Row>& rows, size_t from, size_t to,
                    const std::vector<Line>& lines) {
  auto with_leaders = [&](size_t k) { return IsContentsLine(RowText(rows[k], lines)); };
  if (!(from > 0 && with_leaders(from - 1)) && !(to < rows.size() && with_leaders(to)))
    return false;
  size_t numbered = 0;
  for (size_t k = from; k < to; ++k) {
    numbered += rows[k].pieces.size() >= 2 && IsPageNumber(lines[rows[k].pieces.back()].Text());
  }
  return 2 * numbered > to - from;
}

// A gap this many font sizes wide between two pieces of a line is no word
// space stretched by justification.
constexpr float kCellGapEm = 4.0f;

// Pieces side by side in one text column that read as cells: three or more,
// or two short ones (a line cut at a wide gap is not a table), or a short
// one set far apart from a longer one; not code with aligned comments, nor
// a list item's marker set apart from its text.
bool AreCells(const std::vector<size_t>& pieces, const std::vector<Line>& lines, float narrow) {
  if (std::all_of(pieces.begin(), pieces.end(),
                  [&](size_t i) { return lines[i].AllFlags(kMonospace); })) {
    return false;
  }
  if (pieces.size() >= 3) return true;
  if (pieces.size() != 2) return false;
  const std::string second = lines[pieces[1]].Text();
  if (SplitListMarker(lines[pieces[0]].Text() + " " + second).rest == second) return false;
  const Box& left = lines[pieces[0]].box;
  const Box& right = lines[pieces[1]].box;
  if (left.Width() >= narrow) return false;
  return right.Width() < narrow ||
         right.x0 - left.x1 >= kCellGapEm * lines[pieces[0]].DominantSize();
}

// A row is a table row when the pieces in one of the page's text columns
// read as cells. A contents entry (title, leader dots, page number) is no
// table row, however far apart its pieces stand.
bool IsTableRow(const Row& r, const std::vector<Line>& lines, const PageColumns& page) {
  if (r.pieces.size() >= 2 && IsContentsLine(RowText(r, lines))) return false;
  std::vector<std::vector<size_t>> by_column(page.gutters.size() + 1);
  for (size_t i : r.pieces) by_column[page.Of(lines[i])].push_back(i);
  for (size_t c = 0; c < by_column.size(); ++c) {
    if (AreCells(by_column[c], lines, kCellShareOfColumn * page.Width(c))) return true;
  }
  return false;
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
    spaced[r - from] =
        !ruled[r - from] && rows[r].top - rows[r - 1].bottom > least_gap + kRowBreakSpacingEm * em;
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
          prev.box.x0 <= edges.first + kAlignedEm * em &&
          prev.box.x1 >= edges.second - kBrokenWordReachEm * em &&
          l.baseline > prev.baseline + kNextCellLineEm * em) {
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

// `run_over`: rows of a cell's text running over its column (a long word),
// which say nothing about where the columns are.
PageTable BuildTable(const std::vector<Row>& rows, size_t from, size_t to,
                     const std::vector<Line>& lines, const HorizontalRuling& ruling,
                     const std::set<size_t>& run_over) {
  std::vector<std::vector<const Line*>> table_rows;
  for (size_t r = from; r < to; ++r) {
    if (run_over.count(r)) continue;
    auto& pieces = table_rows.emplace_back();
    for (size_t i : rows[r].pieces) pieces.push_back(&lines[i]);
  }
  auto columns = TableColumns(table_rows);
  PageTable t;
  t.box = {1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t r = from; r < to; ++r) {
    for (size_t i : rows[r].pieces) t.box.Include(lines[i].box);
  }
  size_t ncols = columns.size();
  // Two columns both holding running text are the page's own columns (a
  // gutter the page's column finder missed), not a table.
  if (ncols == 2) {
    std::vector<const Line*> band;
    for (size_t r = from; r < to; ++r) {
      for (size_t i : rows[r].pieces) band.push_back(&lines[i]);
    }
    if (LongLines(band, columns[0].first, columns[1].first) >= kProseLines &&
        LongLines(band, columns[1].first, t.box.x1) >= kProseLines) {
      return t;
    }
  }
  // Each table line's text per column: its first and last piece.
  std::vector<std::vector<CellLine>> cell_lines;
  std::vector<std::vector<float>> ends(ncols);
  for (size_t r = from; r < to; ++r) {
    std::vector<CellLine>& line = cell_lines.emplace_back(ncols);
    for (size_t i : rows[r].pieces) {
      size_t c = ColumnOf(lines[i], columns);
      if (!line[c].first) line[c].first = &lines[i];
      line[c].last = &lines[i];
      // A long word running over into the next column does not widen its own.
      if (c + 1 == ncols || lines[i].box.x1 < columns[c + 1].first)
        ends[c].push_back(lines[i].box.x1);
    }
  }
  // How far each column's text reaches: as far as two of its lines do (one
  // may run over the table's edge), else its one line, else the next column.
  std::vector<float> right_edge(ncols);
  for (size_t c = 0; c < ncols; ++c) {
    std::sort(ends[c].begin(), ends[c].end(), std::greater<>());
    right_edge[c] = ends[c].size() >= 2 ? ends[c][1]
                    : !ends[c].empty()  ? ends[c][0]
                    : c + 1 < ncols     ? columns[c + 1].first
                                        : columns[c].second;
  }
  RowBreaks breaks =
      FindRowBreaks(rows, from, to, t.box, lines[rows[from].pieces.front()].DominantSize(), ruling);
  // Lines above a header rule are the header row; the body starts below it.
  size_t body =
      static_cast<size_t>(std::find(breaks.at.begin(), breaks.at.end(), true) - breaks.at.begin());
  if (body == breaks.at.size()) body = 0;
  std::vector<std::vector<Line>> row(ncols);
  // Without a rule under the header, a first line filling few columns is
  // header text set above the rest of its row.
  size_t first_filled = static_cast<size_t>(std::count_if(
      cell_lines[0].begin(), cell_lines[0].end(), [](const CellLine& l) { return l.first; }));
  bool started = body > 0 || breaks.complete || 2 * first_filled >= ncols;
  for (size_t k = 0; k < cell_lines.size(); ++k) {
    bool starts_row = breaks.at[k];
    if (!breaks.complete && k > body) {
      starts_row = StartsRow(cell_lines[k - 1], cell_lines[k], right_edge);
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

// Definition headers of a reference manual: an entry's name at the left,
// its category set flush with the text's right edge, its description below,
// indented under the name. Two columns whose right one holds only lines
// flush right at `right_edge`, where a category repeats or a left cell goes
// on indented under its first line, are such headers, not a table (a
// table's wrapped cell lines start where the cell does).
bool ReadsAsDefinitionHeaders(const PageTable& t, float right_edge) {
  if (t.rows.front().size() != 2) return false;
  std::set<std::string> labels;
  size_t label_lines = 0;
  bool indented_below = false;
  for (const auto& row : t.rows) {
    for (const Line& label : row.back()) {
      if (std::abs(label.box.x1 - right_edge) > kAlignedEm * label.DominantSize()) return false;
      labels.insert(label.Text());
      ++label_lines;
    }
    const std::vector<Line>& name = row.front();
    indented_below = indented_below || std::any_of(name.begin(), name.end(), [&](const Line& l) {
                       return l.box.x0 > name.front().box.x0 + l.DominantSize();
                     });
  }
  return label_lines > 0 && (labels.size() < label_lines || indented_below);
}

// A page's pieces in rows, with what a table among them is measured
// against: the page's text columns at each row, and its rules.
struct PageRows {
  PageRows(const std::vector<Line>& page_lines, const Box& page_box,
           const std::vector<Shape>& shapes)
      : lines(page_lines), rows(GroupRows(lines)), ruling(shapes), width(page_box.Width()) {
    float left = 1e9f, right = -1e9f;
    for (const Line& l : lines) {
      left = std::min(left, l.box.x0);
      right = std::max(right, l.box.x1);
    }
    for (auto& gutters : GuttersByRow(rows, lines, PageGutters(lines), left, right, ruling))
      columns_at.push_back({std::move(gutters), left, right});
  }

  // The size of the row's text, where its first piece sets it.
  float Em(size_t r) const { return lines[rows[r].pieces.front()].DominantSize(); }

  const std::vector<Line>& lines;
  std::vector<Row> rows;
  HorizontalRuling ruling;
  float width;                          // the page's
  std::vector<PageColumns> columns_at;  // the page's text columns at each row
};

// Where a table's pieces start, and the widest piece starting there: a
// cell's wrapped lines start where the cell does.
class CellStarts {
 public:
  void Add(const Row& row, const std::vector<Line>& lines) {
    for (size_t i : row.pieces) starts_.push_back({lines[i].box.x0, lines[i].box.Width()});
  }
  // The widest piece so far that starts where `l` does (0 for none).
  float WidestAt(const Line& l, float em) const {
    float widest = 0;
    for (auto [x, w] : starts_) {
      if (std::abs(l.box.x0 - x) < kAlignedEm * em) widest = std::max(widest, w);
    }
    return widest;
  }

 private:
  std::vector<std::pair<float, float>> starts_;
};

// The rows [start, end) a table found at one of them reaches.
struct TableRun {
  size_t start = 0, end = 0;
  size_t table_rows = 1;      // rows that read as cells
  size_t last_table_row = 0;  // the last of them
  float left = 0, right = 0;  // how far the table rows reach
  float line_gap = 1e9f;      // the closest two rows come: a cell's wrapped lines
  std::set<size_t> run_over;  // rows of a cell's text running over its column
};

// Whether the few rows from k on, each starting where a cell right of the
// first column does (prose starts where the first column does) and
// following close below the one above, end on a rule drawn across the table.
bool ClosedBelow(const PageRows& page, const TableRun& run, const CellStarts& starts, size_t k) {
  constexpr size_t kMaxRows = 4;
  const std::vector<Row>& rows = page.rows;
  for (size_t j = k; j < rows.size() && j < k + kMaxRows; ++j) {
    float em = page.Em(j);
    bool at_cells = std::all_of(rows[j].pieces.begin(), rows[j].pieces.end(), [&](size_t i) {
      return page.lines[i].box.x0 > run.left + em && starts.WidestAt(page.lines[i], em) > 0;
    });
    if (!at_cells || (j > k && rows[j].top - rows[j - 1].bottom > kTableGapEm * em)) return false;
    float below = j + 1 < rows.size() ? rows[j + 1].baseline : rows[j].bottom + kTableGapEm * em;
    if (page.ruling.Separates(rows[j].baseline, below, run.left, run.right)) return true;
  }
  return false;
}

// From the table row r, the run over the table rows and the short
// continuation rows close below it.
TableRun GrowTable(const PageRows& page, size_t r) {
  const std::vector<Row>& rows = page.rows;
  const std::vector<Line>& lines = page.lines;
  const PageColumns& columns = page.columns_at[r];
  TableRun run;
  run.start = r;
  run.end = r + 1;
  run.last_table_row = r;
  run.left = rows[r].left;
  run.right = rows[r].right;
  size_t first_column = columns.Of(lines[rows[r].pieces.front()]);
  size_t last_column = columns.Of(lines[rows[r].pieces.back()]);
  CellStarts starts;
  starts.Add(rows[r], lines);
  for (; run.end < rows.size(); ++run.end) {
    const Row& next = rows[run.end];
    const Row& prev = rows[run.end - 1];
    float em = page.Em(run.end);
    if (next.top - prev.bottom > kTableGapEm * em || IsContentsLine(RowText(next, lines))) break;
    // A cell's wrapped line starts where the cell does, and may reach
    // further right than the rows seen so far.
    bool starts_at_cells = std::all_of(next.pieces.begin(), next.pieces.end(),
                                       [&](size_t i) { return starts.WidestAt(lines[i], em) > 0; });
    bool inside = next.left >= run.left - em && (next.right <= run.right + em || starts_at_cells);
    // Wrapped lines of several cells (one of them a long word running over
    // its neighbours), or one line no wider than its cell's lines above,
    // are wider than a cell's text may be, yet no line of prose.
    const Line& first = lines[next.pieces.front()];
    bool wrapped_cells = starts_at_cells && (next.pieces.size() >= 2 ||
                                             first.box.Width() <= starts.WidestAt(first, em) + em);
    starts.Add(next, lines);
    // A table row widens the table (its first row may be narrow titles)
    // within the page's text columns it started in; a row of one cell's
    // wrapped text stays inside it.
    bool same_columns = columns.Of(lines[next.pieces.front()]) == first_column &&
                        columns.Of(lines[next.pieces.back()]) == last_column;
    if (IsTableRow(next, lines, page.columns_at[run.end]) && (inside || same_columns)) {
      ++run.table_rows;
      run.last_table_row = run.end;
      run.left = std::min(run.left, next.left);
      run.right = std::max(run.right, next.right);
    } else if (!inside ||
               !(AllNarrow(next, lines, kShortShareOfPage * page.width) || wrapped_cells)) {
      // A long word may run a cell's wrapped line over its column; a rule
      // drawn across the table below such lines shows they are still its.
      if (!(starts_at_cells && next.left >= run.left - em &&
            ClosedBelow(page, run, starts, run.end)))
        break;
      run.run_over.insert(run.end);
    }
    run.line_gap = std::min(run.line_gap, next.top - prev.bottom);
  }
  return run;
}

// Whether the row `lower` goes on the cells of the row `upper` above it: it
// follows at the cells' own line spacing with no rule drawn in between.
bool ContinuesCells(const PageRows& page, const TableRun& run, size_t upper, size_t lower) {
  const std::vector<Row>& rows = page.rows;
  return rows[lower].top - rows[upper].bottom <=
             run.line_gap + kCellSpacingSlackEm * page.Em(lower) &&
         !page.ruling.Separates(rows[upper].baseline, rows[lower].baseline, run.left, run.right);
}

// Rows after the last table row stay in the run while they continue its
// cells.
void EndAfterLastCells(const PageRows& page, TableRun& run) {
  size_t last = run.last_table_row + 1;
  while (last < run.end && ContinuesCells(page, run, last - 1, last)) ++last;
  run.end = last;
}

// Header text set above the first table row (wrapped column titles) joins
// the run, down from no higher than `first_free`.
void TakeHeaderAbove(const PageRows& page, TableRun& run, size_t first_free) {
  while (run.start > 0 && run.start > first_free) {
    const Row& above = page.rows[run.start - 1];
    float em = page.Em(run.start - 1);
    if (!ContinuesCells(page, run, run.start - 1, run.start) || above.left < run.left - em ||
        above.right > run.right + em ||
        !AllNarrow(above, page.lines, kShortShareOfPage * page.width)) {
      break;
    }
    --run.start;
  }
}

// The table the run makes, or nothing where it is too small or reads as
// prose, contents or definition headers.
std::optional<PageTable> TableOfRun(const PageRows& page, const TableRun& run) {
  const std::vector<Row>& rows = page.rows;
  const std::vector<Line>& lines = page.lines;
  if (run.table_rows < kMinTableRows || run.end - run.start < kMinTableLines ||
      ReadAsJustifiedProse(rows, run.start, run.end, lines, page.columns_at) ||
      BesideContents(rows, run.start, run.end, lines)) {
    return std::nullopt;
  }
  PageTable t = BuildTable(rows, run.start, run.end, lines, page.ruling, run.run_over);
  const PageColumns& columns = page.columns_at[run.start];
  float right_edge = columns.Range(columns.Of(lines[rows[run.start].pieces.back()])).second;
  if (t.rows.size() < kMinTableRows || t.rows.front().size() < kMinTableColumns ||
      ReadsAsDefinitionHeaders(t, right_edge)) {
    return std::nullopt;
  }
  return t;
}

}  // namespace

std::vector<PageTable> ExtractTables(std::vector<Line>& lines, const Box& page_box,
                                     const std::vector<Shape>& shapes) {
  PageRows page(lines, page_box, shapes);
  std::vector<PageTable> tables;
  std::vector<bool> taken(lines.size(), false);
  size_t r = 0, first_free = 0;  // rows before first_free belong to a table
  while (r < page.rows.size()) {
    if (!IsTableRow(page.rows[r], lines, page.columns_at[r])) {
      ++r;
      continue;
    }
    TableRun run = GrowTable(page, r);
    EndAfterLastCells(page, run);
    TakeHeaderAbove(page, run, first_free);
    if (std::optional<PageTable> t = TableOfRun(page, run)) {
      for (size_t k = run.start; k < run.end; ++k) {
        for (size_t i : page.rows[k].pieces) taken[i] = true;
      }
      tables.push_back(std::move(*t));
      first_free = run.end;
    }
    r = run.end;
  }
  RemoveTakenLines(lines, taken);
  return tables;
}

std::vector<PlacedBox> PlacedBoxes(const std::vector<PageTable>& tables,
                                   const std::vector<PageImage>& pictures) {
  std::vector<PlacedBox> boxes;
  for (const PageTable& t : tables) {
    PlacedBox& b = boxes.emplace_back(PlacedBox{t.box});
    for (const auto& row : t.rows) {
      for (const auto& cell : row) {
        if (b.size == 0 && !cell.empty()) b.size = cell.front().DominantSize();
      }
    }
  }
  for (const PageImage& img : pictures) boxes.push_back({img.box});
  return boxes;
}

}  // namespace pdf
