// From positioned characters to lines of styled spans: word gaps become
// spaces, a wide gap splits a row in two, a raised or lowered small run
// (footnote marker, index) joins the row it belongs to as super- or
// subscript, and characters drawn twice to fake bold are dropped.
#pragma once

#include <vector>

#include "page_data.h"

namespace pdf {

struct Glyph {
  char32_t c = 0;
  Box box;
  float baseline = 0;  // y of the glyph's origin
  float size = 0;
  std::uint8_t flags = 0;
  std::uint32_t color = 0;
  int link = -1;  // index into the page's links, -1 for none
};

struct LinkArea {
  Box box;
  std::string uri;       // external address, or empty
  int target_page = -1;  // internal destination
  float target_y = 0;
};

// Whether a character is a space of any width (no-break, en to zero-width,
// ideographic).
bool IsBlank(char32_t c);

// A gap wider than this many font sizes splits a row (columns, table cells).
inline constexpr float kSplitGapEm = 1.0f;
// A gap wider than this many font sizes between letters is a word space.
inline constexpr float kWordGapEm = 0.12f;

// rows: characters in drawing order, each row one baseline as the text
// engine found it; a vertical rule drawn between two glyphs (a table's cell
// border) splits the row there too. Returns the page's lines in no
// particular order.
std::vector<Line> LinesFromGlyphRows(const std::vector<std::vector<Glyph>>& rows,
                                     const std::vector<LinkArea>& links, int page,
                                     const std::vector<Box>& vertical_rules = {});

}  // namespace pdf
