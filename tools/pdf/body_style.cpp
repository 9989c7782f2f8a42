#include "body_style.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pdf {

namespace {

// The middle of the densest half-point window of `deltas`: the leading of a
// paragraph's lines, which a median misses where paragraphs of one or two
// lines are the rule and the gaps between them outnumber the line steps.
float MostCommonDistance(std::vector<float> deltas) {
  std::sort(deltas.begin(), deltas.end());
  size_t best_from = 0, best_to = 0, from = 0;
  for (size_t to = 0; to < deltas.size(); ++to) {
    while (deltas[to] - deltas[from] > 0.5f) ++from;
    if (to - from > best_to - best_from) {
      best_from = from;
      best_to = to;
    }
  }
  return deltas[(best_from + best_to) / 2];
}

}  // namespace

BodyStyle MeasureBody(const std::vector<PageLayout>& pages) {
  std::map<int, size_t> chars_by_size;  // half points
  for (const PageLayout& page : pages) {
    for (const Line& l : page.lines) {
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
  for (const PageLayout& page : pages) {
    for (size_t i = 1; i < page.lines.size(); ++i) {
      const Line& a = page.lines[i - 1];
      const Line& b = page.lines[i];
      if (a.column != b.column || std::abs(a.DominantSize() - body.size) > 0.6f ||
          std::abs(b.DominantSize() - body.size) > 0.6f) {
        continue;
      }
      float d = b.baseline - a.baseline;
      if (d > 0.5f * body.size && d < 3 * body.size) deltas.push_back(d);
    }
  }
  body.leading = 1.2f * body.size;
  if (!deltas.empty()) body.leading = MostCommonDistance(std::move(deltas));
  return body;
}

}  // namespace pdf
