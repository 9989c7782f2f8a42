// The body text's measures, which the passes compare other text against.
#pragma once

#include <vector>

#include "page_layout.h"

namespace pdf {

struct BodyStyle {
  float size = 10;     // the font size most characters have
  float leading = 12;  // usual baseline distance of body lines
};

// Measured on the lines of all pages in reading order.
BodyStyle MeasureBody(const std::vector<PageLayout>& pages);

}  // namespace pdf
