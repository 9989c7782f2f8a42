#include "reader/drawn_underscores.h"

#include <gtest/gtest.h>

#include "glyph_maker.h"

namespace pdf {
namespace {

using testing::Row;
using testing::Word;

// A rule on baseline 100, as TeX draws "\_" at size 10 (filled, or a
// stroked line of no height).
Shape Rule(float x0, float width = 3, float y0 = 100.4f, float thickness = 0.4f) {
  return {{x0, y0, x0 + width, y0 + thickness}, thickness > 0};
}

std::string TextOf(std::vector<Glyph> row, const std::vector<Shape>& shapes) {
  std::vector<std::vector<Glyph>> rows = {std::move(row)};
  AddDrawnUnderscores(rows, shapes);
  auto lines = LinesFromGlyphRows(rows, {}, 0);
  return lines.size() == 1 ? lines[0].Text() : "";
}

TEST(DrawnUnderscores, ARuleInAWordGapIsAnUnderscore) {
  // "size" ends at 20; the rule follows after a small kern and "t" right
  // after it; "length" is a word further on.
  auto size_t_length = Row({Word(U"size", 0), Word(U"t", 23.6f), Word(U"length", 32)});
  EXPECT_EQ(TextOf(size_t_length, {Rule(20.6f)}), "size_t length");
  // Two rules before a name, and a stroked one at the end of another.
  auto names = Row({Word(U"libc", 6.6f), Word(U"x", 30)});
  EXPECT_EQ(TextOf(names, {Rule(0), Rule(3.3f), Rule(35.6f, 3, 100.6f, 0)}), "__libc x_");
}

TEST(DrawnUnderscores, OtherRulesStayDrawings) {
  auto row = Row({Word(U"size", 0), Word(U"t", 23.6f)});
  struct Case {
    const char* what;
    Shape shape;
  } cases[] = {
      {"a table border wider than a character", Rule(20.6f, 30)},
      {"a dash drawn at mid-height", Rule(20.6f, 3, 96)},
      {"a thick bar", Rule(20.6f, 3, 100.4f, 3)},
      {"an underline under the letters", Rule(0, 20)},
      {"a mark away from any character", Rule(60)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf(row, {c.shape}), "size t") << c.what;
  }
}

}  // namespace
}  // namespace pdf
