#include "body_style.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "text_measures.h"

namespace pdf {

namespace {

// The width of the window (points) in which baseline steps count as one.
constexpr float kStepWindowPt = 0.5f;
// Lines whose size differs from the body's by no more than this (points)
// are body lines: a little more than kSameSizePt, for the body's size is
// rounded to the half point.
constexpr float kBodyLineSlackPt = 0.6f;
// Baseline steps between body lines outside this range (ems) are no line
// steps: lines set over one another, or gaps around headings and figures.
constexpr float kMinLineStepEm = 0.5f, kMaxLineStepEm = 3;

// The middle of the densest window of `deltas`: the leading of a
// paragraph's lines, which a median misses where paragraphs of one or two
// lines are the rule and the gaps between them outnumber the line steps.
float MostCommonDistance(std::vector<float> deltas) {
  std::sort(deltas.begin(), deltas.end());
  size_t best_from = 0, best_to = 0, from = 0;
  for (size_t to = 0; to < deltas.size(); ++to) {
    while (deltas[to] - deltas[from] > kStepWindowPt) ++from;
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
      if (a.column != b.column || std::abs(a.DominantSize() - body.size) > kBodyLineSlackPt ||
          std::abs(b.DominantSize() - body.size) > kBodyLineSlackPt) {
        continue;
      }
      float d = b.baseline - a.baseline;
      if (d > kMinLineStepEm * body.size && d < kMaxLineStepEm * body.size) deltas.push_back(d);
    }
  }
  body.leading = kUsualLeadingEm * body.size;
  if (!deltas.empty()) body.leading = MostCommonDistance(std::move(deltas));
  return body;
}

}  // namespace pdf
