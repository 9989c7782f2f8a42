/*
 * Finds which link area holds a point without testing every area. The constructor cuts the span
 * from the highest top to the lowest bottom into at most kMaxBands horizontal bands and files each
 * area under every band it crosses. At tests only the point's band and the areas kept for every
 * point. links_ is a reference, so the vector must outlive the lookup.
 */
#include "link_lookup.h"

#include <algorithm>
#include <cmath>

namespace pdf {

LinkLookup::LinkLookup(const std::vector<LinkArea>& links) : links_(links) {
  float top = INFINITY, bottom = -INFINITY;
  for (const LinkArea& a : links) {
    if (!std::isfinite(a.box.y0) || !std::isfinite(a.box.y1)) continue;
    top = std::min(top, a.box.y0);
    bottom = std::max(bottom, a.box.y1);
  }
  if (top <= bottom) {
    top_ = top;
    band_height_ = std::max(1.0f, (bottom - top) / kMaxBands);
    bands_.resize(static_cast<size_t>(kMaxBands) + 1);
  }
  for (int i = 0; i < static_cast<int>(links.size()); ++i) {
    const Box& b = links[i].box;
    if (bands_.empty() || !std::isfinite(b.y0) || !std::isfinite(b.y1) || b.y1 < b.y0) {
      everywhere_.push_back(i);
      continue;
    }
    // Example: areas spanning y 100 to 612 give bands of height 2, so an area from 104 to 110 goes
    // in bands 2 to 5. The extra last band holds areas reaching the bottom edge exactly.
    auto first = static_cast<size_t>((b.y0 - top_) / band_height_);
    auto last = std::min(bands_.size() - 1, static_cast<size_t>((b.y1 - top_) / band_height_));
    for (size_t band = first; band <= last; ++band) bands_[band].push_back(i);
  }
}

int LinkLookup::At(float x, float y) const {
  int found = -1;
  auto holds = [&](int i) {
    const Box& a = links_[i].box;
    return x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1;
  };
  for (int i : everywhere_) {
    // Keeping the highest index makes the last area win where areas overlap.
    if (holds(i)) found = std::max(found, i);
  }
  if (!bands_.empty() && y >= top_) {
    auto band = static_cast<size_t>((y - top_) / band_height_);
    if (band < bands_.size()) {
      for (int i : bands_[band]) {
        if (holds(i)) found = std::max(found, i);
      }
    }
  }
  return found;
}

}  // namespace pdf
