#include "reader/logical_order.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "glyph_maker.h"

namespace pdf {
namespace {

// Glyphs 5 points wide for a line as it stands on the page, left to right;
// a space is a 3 point gap.
std::vector<Glyph> Visual(const std::u32string& text, float x = 100) {
  std::vector<Glyph> out;
  for (char32_t c : text) {
    if (c == U' ') {
      x += 3;
      continue;
    }
    out.push_back(testing::Word(std::u32string(1, c), x)[0]);
    x += 5;
  }
  return out;
}

std::u32string Reversed(std::u32string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

std::string TextOf(std::vector<std::vector<Glyph>> rows) {
  ArrangeRightToLeftRows(rows);
  std::vector<Line> lines = LinesFromGlyphRows(rows, {}, 0);
  PutInLogicalOrder(lines);
  std::string text;
  for (const Line& l : lines) text += (text.empty() ? "" : " | ") + l.Text();
  return text;
}

const std::u32string kHello = U"مرحبا";  // logical order
const std::u32string kWorld = U"عالم";

TEST(LogicalOrder, RightToLeftLinesReadInLogicalOrderWithWhatIsInside) {
  struct Case {
    const char* what;
    std::u32string visual;
    const char* logical;
  } cases[] = {
      {"two words", Reversed(kWorld) + U" " + Reversed(kHello), "مرحبا عالم"},
      {"a Latin word and a full stop", U"." + Reversed(kWorld) + U" HTML " + Reversed(kHello),
       "مرحبا HTML عالم."},
      {"a number", Reversed(kWorld) + U" 3.14 " + Reversed(kHello), "مرحبا 3.14 عالم"},
      {"brackets, drawn as they show", U"(" + Reversed(kWorld) + U") " + Reversed(kHello),
       "مرحبا (عالم)"},
      {"presentation forms and lam-alef", U"\uFEFB \uFE8F", "ب لا"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf({Visual(c.visual)}), c.logical) << c.what;
}

TEST(LogicalOrder, DrawingOrderDoesNotMatter) {
  std::vector<Glyph> visual = Visual(Reversed(kWorld) + U" " + Reversed(kHello));
  std::vector<Glyph> backwards(visual.rbegin(), visual.rend());
  std::vector<std::vector<Glyph>> one_per_row;
  for (const Glyph& g : backwards) one_per_row.push_back({g});
  EXPECT_EQ(TextOf({visual}), "مرحبا عالم");
  EXPECT_EQ(TextOf({backwards}), "مرحبا عالم");
  EXPECT_EQ(TextOf(one_per_row), "مرحبا عالم");
}

TEST(LogicalOrder, MarksStayWithTheirLetters) {
  // Shin with its dot and qamats, then lamed, drawn marks last; the marks sit
  // inside the shin's box, wherever they are drawn.
  std::vector<Glyph> row = Visual(U"\u05DC\u05E9");  // lamed, shin
  Glyph dot = row[1], qamats = row[1];
  dot.c = U'\u05C1';
  qamats.c = U'\u05B8';
  dot.box.x0 += 3;
  qamats.box.x1 -= 3;
  row.push_back(dot);
  row.push_back(qamats);
  EXPECT_EQ(TextOf({row}), "\u05E9\u05C1\u05B8\u05DC");
}

TEST(LogicalOrder, LeftToRightRowsStayAsDrawn) {
  std::vector<Glyph> row = Visual(U"plain text");
  std::swap(row[0], row[1]);  // drawn out of order, and kept so
  std::vector<std::vector<Glyph>> rows = {row};
  ArrangeRightToLeftRows(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].c, U'l');
  EXPECT_EQ(TextOf({Visual(U"An English line, 2024.")}), "An English line, 2024.");
}

}  // namespace
}  // namespace pdf
