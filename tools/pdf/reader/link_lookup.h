// Which of a page's link areas a point lies in, found among the areas near
// it: a page may hold thousands of links and a hundred thousand glyphs.
#pragma once

#include <vector>

#include "glyph_rows.h"

namespace pdf {

class LinkLookup {
 public:
  explicit LinkLookup(const std::vector<LinkArea>& links);

  // The index of the last area holding (x, y), edges included, or -1.
  int At(float x, float y) const;

 private:
  // An area crossing more bands than this is looked at for every point.
  static constexpr int kMaxBands = 256;

  const std::vector<LinkArea>& links_;
  float top_ = 0, band_height_ = 1;
  std::vector<std::vector<int>> bands_;  // areas by band of height, in order
  std::vector<int> everywhere_;          // areas too tall for bands, or not numbers
};

}  // namespace pdf
