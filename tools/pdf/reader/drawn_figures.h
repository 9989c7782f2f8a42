// Vector drawings with no text inside (charts, diagrams) are kept as
// pictures of their area. A drawing is a cluster of touching paths; a lone
// path (a rule, a shaded band), a cluster around text (table borders, boxed
// code) and anything over half the page (backgrounds) are not drawings.
#pragma once

#include <vector>

#include "page_data.h"

namespace pdf {

// The areas of the page to render as pictures, in top-to-bottom order.
std::vector<Box> FigureAreas(const std::vector<Shape>& shapes, const std::vector<Line>& lines,
                             const std::vector<PageImage>& images, const Box& page);

}  // namespace pdf
