// The horizontal rules a page draws (table borders, the rule under a header
// row), for telling where a table's rows and the table itself end.
#pragma once

#include <vector>

#include "reader/page_data.h"

namespace pdf {

class HorizontalRuling {
 public:
  // Keeps the thin, wide shapes; a grid drawn cell by cell gives one short
  // segment per cell, so segments are measured together.
  explicit HorizontalRuling(const std::vector<Shape>& shapes);

  // Whether rules lying strictly between heights y0 and y1 cover at least
  // half of the x range [x0, x1].
  bool Separates(float y0, float y1, float x0, float x1) const;

 private:
  std::vector<Box> rules_;
};

}  // namespace pdf
