/*
 * Sums up one page's recognition as a character-weighted mean confidence or as plain text.
 */
#include "ocr_recognition.h"

namespace pdf {

// E.g. "a" at 50 and "word" at 90 give (50·1 + 90·4) / 5 = 82.
float MeanConfidence(const PageRecognition& page) {
  double sum = 0;
  size_t characters = 0;
  for (const RecognisedLine& line : page.lines) {
    for (const RecognisedWord& w : line.words) {
      size_t n = CharCount(w.text);
      sum += w.confidence * static_cast<double>(n);
      characters += n;
    }
  }
  // Zero characters give 0 instead of dividing by zero.
  return characters ? static_cast<float>(sum / static_cast<double>(characters)) : 0;
}

std::string PlainText(const PageRecognition& page) {
  std::string out;
  for (const RecognisedLine& line : page.lines) {
    std::string text;
    for (const RecognisedWord& w : line.words) {
      if (!text.empty()) text += ' ';
      text += w.text;
    }
    // Lines without words add no blank lines.
    if (text.empty()) continue;
    if (!out.empty()) out += '\n';
    out += text;
  }
  return out;
}

}  // namespace pdf
