// Hand-made glyph rows for the tests of the passes that read characters:
// words whose glyphs are each half an em wide.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "reader/glyph_rows.h"

namespace pdf::testing {

// Glyphs of a word set at x, each 5 points wide at size 10.
inline std::vector<Glyph> Word(const std::u32string& text, float x, float baseline = 100,
                               float size = 10, std::uint8_t flags = 0) {
  std::vector<Glyph> out;
  for (char32_t c : text) {
    Glyph g;
    g.c = c;
    g.size = size;
    g.baseline = baseline;
    g.flags = flags;
    g.box = {x, baseline - 0.8f * size, x + 0.5f * size, baseline + 0.2f * size};
    x += 0.5f * size;
    out.push_back(g);
  }
  return out;
}

inline std::vector<Glyph> Row(std::initializer_list<std::vector<Glyph>> words) {
  std::vector<Glyph> out;
  for (const auto& w : words) out.insert(out.end(), w.begin(), w.end());
  return out;
}

}  // namespace pdf::testing
