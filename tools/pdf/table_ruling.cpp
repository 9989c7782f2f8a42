#include "table_ruling.h"

#include <algorithm>
#include <utility>

namespace pdf {

HorizontalRuling::HorizontalRuling(const std::vector<Shape>& shapes) {
  for (const Shape& s : shapes) {
    if (s.box.Height() < 1.5f && s.box.Width() > 3 * s.box.Height() + 4) rules_.push_back(s.box);
  }
}

bool HorizontalRuling::Separates(float y0, float y1, float x0, float x1) const {
  std::vector<std::pair<float, float>> spans;
  for (const Box& r : rules_) {
    float y = r.CenterY();
    float a = std::max(r.x0, x0), b = std::min(r.x1, x1);
    if (y > y0 && y < y1 && b > a) spans.push_back({a, b});
  }
  std::sort(spans.begin(), spans.end());
  float covered = 0, end = x0;
  for (auto [a, b] : spans) {
    a = std::max(a, end);
    if (b > a) covered += b - a;
    end = std::max(end, b);
  }
  return covered >= 0.5f * (x1 - x0);
}

}  // namespace pdf
