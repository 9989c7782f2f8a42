#include "table_columns.h"

#include <vector>

namespace doc {
namespace {

constexpr std::size_t kMaxWork = 4'000'000;  // columns times cells

// The grid column each cell begins in, laid out as a reader does: left to
// right, past the cells of rows above that span down into the row. Returns
// the number of columns.
std::size_t LayOut(const Table& table, std::vector<std::vector<std::size_t>>& starts) {
  starts.assign(table.rows.size(), {});
  std::vector<std::size_t> busy_until;  // per column: the first row no cell above covers
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    std::size_t column = 0;
    for (const TableCell& cell : table.rows[r].cells) {
      while (column < busy_until.size() && busy_until[column] > r) ++column;
      std::size_t span = static_cast<std::size_t>(cell.col_span);
      if (busy_until.size() < column + span) busy_until.resize(column + span, 0);
      starts[r].push_back(column);
      for (std::size_t c = column; c < column + span; ++c)
        busy_until[c] = r + static_cast<std::size_t>(cell.row_span);
      column += span;
    }
  }
  return busy_until.size();
}

}  // namespace

void DropEmptyColumns(Table& table, const std::vector<bool>& zero_width) {
  std::size_t cells = 0;
  for (const TableRow& row : table.rows) cells += row.cells.size();
  std::vector<std::vector<std::size_t>> starts;
  std::size_t width = LayOut(table, starts);
  if (width * cells > kMaxWork) return;
  std::vector<bool> narrow = zero_width;
  for (std::size_t column = 0; column < width && width > 1;) {
    bool keep = column >= narrow.size() || !narrow[column];
    for (std::size_t r = 0; r < table.rows.size() && !keep; ++r) {
      for (std::size_t i = 0; i < starts[r].size(); ++i) {
        if (starts[r][i] == column && table.rows[r].cells[i].col_span == 1) keep = true;
      }
    }
    if (keep) {
      ++column;
      continue;
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      for (std::size_t i = 0; i < starts[r].size(); ++i) {
        TableCell& cell = table.rows[r].cells[i];
        std::size_t span = static_cast<std::size_t>(cell.col_span);
        if (starts[r][i] <= column && column < starts[r][i] + span) --cell.col_span;
      }
    }
    narrow.erase(narrow.begin() + static_cast<std::ptrdiff_t>(column));
    width = LayOut(table, starts);
  }
}

}  // namespace doc
