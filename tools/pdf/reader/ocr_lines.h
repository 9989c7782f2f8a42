// From recognised words to the page data the passes read: lines of spans in
// points, with a font size from the line's x-height and bold where the
// strokes are thick, and drawn rules as thin shapes.
//
// Sizes and weights are measured over the whole document first: the
// x-heights of its lines fall into a few groups (body text, headings, notes)
// whose members get one size, so that a line is not set apart by the few
// pixels recognition is off; bold is the stroke well above the document's
// usual one.
#pragma once

#include <vector>

#include "ocr_recognition.h"
#include "page_data.h"

namespace pdf {

struct RecognisedTextStyle {
  std::vector<float> x_heights;  // points: one for each group of lines, ascending
  float regular_stroke = 0;      // the stroke of most of the text
};

RecognisedTextStyle MeasureRecognisedText(const std::vector<const PageRecognition*>& pages);

// The page's lines (in no particular order). Words of no letters or digits
// recognised with little confidence (specks, rules read as dashes) are left
// out; a gap wider than kSplitGapEm or a vertical rule splits a line.
std::vector<Line> LinesOfRecognition(const PageRecognition& page, int page_index,
                                     const RecognisedTextStyle& style);

// The page's rules as thin shapes, the width of a ruling drawn with a pen.
std::vector<Shape> ShapesOfRecognition(const PageRecognition& page);

// Converts a box in the recognised image's pixels to points.
Box PointsOf(const Box& pixels, float dpi);

}  // namespace pdf
