// What text recognition found on one upright page image: words with their
// boxes and confidences in lines, picture regions and drawn rules. Plain
// values in the image's pixels (origin at its top left, y downwards), so the
// step from here to page data (ocr_lines.h) is tested on hand-made values.
#pragma once

#include <string>
#include <vector>

#include "page_data.h"

namespace pdf {

struct RecognisedWord {
  std::string text;  // UTF-8
  Box box;
  float confidence = 0;  // 0 to 100
  // Mean width of the word's vertical strokes over the line's x-height;
  // bold type has thicker strokes than its regular face (0 when unknown).
  float stroke = 0;
};

struct RecognisedLine {
  std::vector<RecognisedWord> words;  // left to right
  float baseline = 0;
  float x_height = 0;  // height of a lower-case x on this line
};

struct PageRecognition {
  float dpi = 0;  // pixels per inch of the image
  Box image;      // (0,0)-(width,height)
  std::vector<RecognisedLine> lines;
  std::vector<Box> pictures;  // photographs and drawings
  std::vector<Box> rules;     // thin drawn lines: table borders, separators
};

// Mean confidence of the words, weighted by their characters (0 when none).
float MeanConfidence(const PageRecognition& page);

// The recognised text, a line a line.
std::string PlainText(const PageRecognition& page);

}  // namespace pdf
