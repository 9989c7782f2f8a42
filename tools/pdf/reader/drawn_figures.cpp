#include "drawn_figures.h"

#include <algorithm>
#include <numeric>

#include "page_images.h"

namespace pdf {

namespace {

// Paths this close belong to the same drawing (points).
constexpr float kJoinGap = 4;
// A drawing is made of several paths; one or two are a rule or a band.
constexpr size_t kMinPaths = 3;

bool Near(const Box& a, const Box& b, float gap) {
  return a.x0 <= b.x1 + gap && b.x0 <= a.x1 + gap && a.y0 <= b.y1 + gap && b.y0 <= a.y1 + gap;
}

bool Overlaps(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

float Area(const Box& b) {
  return std::max(0.f, b.Width()) * std::max(0.f, b.Height());
}

size_t Root(std::vector<size_t>& parent, size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

std::vector<Box> FigureAreas(const std::vector<Shape>& shapes, const std::vector<Line>& lines,
                             const std::vector<PageImage>& images, const Box& page) {
  std::vector<Box> paths;
  for (const Shape& s : shapes) {
    if (Area(s.box) * 2 < Area(page)) paths.push_back(s.box);
  }
  std::vector<size_t> parent(paths.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (size_t i = 0; i < paths.size(); ++i) {
    for (size_t j = i + 1; j < paths.size(); ++j) {
      if (Near(paths[i], paths[j], kJoinGap)) parent[Root(parent, j)] = Root(parent, i);
    }
  }
  std::vector<Box> clusters(paths.size());
  std::vector<size_t> count(paths.size(), 0);
  for (size_t i = 0; i < paths.size(); ++i) {
    size_t r = Root(parent, i);
    if (count[r]++ == 0) {
      clusters[r] = paths[i];
    } else {
      clusters[r].Include(paths[i]);
    }
  }
  std::vector<Box> out;
  for (size_t r = 0; r < paths.size(); ++r) {
    if (count[r] < kMinPaths) continue;
    Box area{std::max(clusters[r].x0, 0.f), std::max(clusters[r].y0, 0.f),
             std::min(clusters[r].x1, page.x1), std::min(clusters[r].y1, page.y1)};
    if (area.Width() < kTinyImage || area.Height() < kTinyImage) continue;
    auto inside = [&](const Box& b) { return Overlaps(area, b); };
    if (std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return inside(l.box); }))
      continue;
    if (std::any_of(images.begin(), images.end(),
                    [&](const PageImage& i) { return inside(i.box); }))
      continue;
    out.push_back(area);
  }
  std::sort(out.begin(), out.end(), [](const Box& a, const Box& b) { return a.y0 < b.y0; });
  return out;
}

}  // namespace pdf
