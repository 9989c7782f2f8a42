// A table's cell texts for the table pass tests: each cell's lines joined
// by a space.
#pragma once

#include <string>
#include <vector>

#include "reader/line_maker.h"
#include "tables.h"

namespace pdf::testing {

using Grid = std::vector<std::vector<std::string>>;

inline Grid CellTexts(const PageTable& t) {
  Grid out;
  for (const auto& row : t.rows) {
    std::vector<std::string>& cells = out.emplace_back();
    for (const auto& cell : row) {
      std::string text;
      for (const std::string& line : Texts(cell)) text += (text.empty() ? "" : " ") + line;
      cells.push_back(text);
    }
  }
  return out;
}

}  // namespace pdf::testing
