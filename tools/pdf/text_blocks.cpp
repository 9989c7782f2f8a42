#include "text_blocks.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pdf {

BodyStyle MeasureBody(const std::vector<std::vector<Line>>& pages) {
  std::map<int, size_t> chars_by_size;  // half points
  for (const auto& page : pages) {
    for (const Line& l : page) {
      chars_by_size[static_cast<int>(std::lround(l.DominantSize() * 2))] += l.Text().size();
    }
  }
  BodyStyle body;
  size_t most = 0;
  for (auto [half_points, n] : chars_by_size) {
    if (n > most) {
      most = n;
      body.size = half_points / 2.0f;
    }
  }
  std::vector<float> deltas;
  for (const auto& page : pages) {
    for (size_t i = 1; i < page.size(); ++i) {
      const Line& a = page[i - 1];
      const Line& b = page[i];
      if (a.column != b.column || std::abs(a.DominantSize() - body.size) > 0.6f ||
          std::abs(b.DominantSize() - body.size) > 0.6f) {
        continue;
      }
      float d = b.baseline - a.baseline;
      if (d > 0.5f * body.size && d < 3 * body.size) deltas.push_back(d);
    }
  }
  body.leading = 1.2f * body.size;
  if (!deltas.empty()) {
    std::nth_element(deltas.begin(), deltas.begin() + deltas.size() / 2, deltas.end());
    body.leading = deltas[deltas.size() / 2];
  }
  return body;
}

}  // namespace pdf
