// Hand-made lines for the layout pass tests: a line of text at a position,
// its width estimated from its length (half an em per character).
#pragma once

#include <string>

#include "reader/page_data.h"

namespace pdf::testing {

inline Line MakeLine(const std::string& text, float x0, float baseline, float size = 10,
                     std::uint8_t flags = 0, int page = 0) {
  Span s;
  s.text = text;
  s.size = size;
  s.baseline = baseline;
  s.flags = flags;
  s.box = {x0, baseline - 0.8f * size, x0 + 0.5f * size * static_cast<float>(text.size()),
           baseline + 0.2f * size};
  Line l;
  l.spans = {s};
  l.box = s.box;
  l.baseline = baseline;
  l.page = page;
  return l;
}

inline std::vector<std::string> Texts(const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& l : lines) out.push_back(l.Text());
  return out;
}

}  // namespace pdf::testing
