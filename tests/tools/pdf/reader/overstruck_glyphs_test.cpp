#include "reader/overstruck_glyphs.h"

#include <gtest/gtest.h>

#include "glyph_maker.h"

namespace pdf {
namespace {

using testing::Row;
using testing::Word;

std::u32string Chars(const std::vector<Glyph>& row) {
  std::u32string out;
  for (const Glyph& g : row) out += g.c;
  return out;
}

// A glyph of `c` whose centre is moved `shift` points right of x + 2.5 (the
// middle of a Word() letter at x), on `baseline`.
Glyph Mark(char32_t c, float x, float shift = 0, float baseline = 100, float size = 10) {
  Glyph g = Word(std::u32string(1, c), x + shift, baseline, size)[0];
  return g;
}

TEST(OverstruckGlyphs, AccentsAndCirclesOverALetterCompose) {
  struct Case {
    const char* what;
    std::vector<Glyph> row;
    std::u32string want;
  } cases[] = {
      // TeX draws the cedilla first, then the letter over it.
      {"cedilla before its letter", Row({Word(U"Fran", 0), {Mark(0xB8, 20)}, Word(U"cois", 20)}),
       U"Fran\u00E7ois"},
      {"acute after its letter", Row({Word(U"caf", 0), Word(U"e", 15), {Mark(0xB4, 15, 0.5f)}}),
       U"caf\u00E9"},
      {"raised accent of a capital", Row({{Mark(0xB4, 0, 0, 97)}, Word(U"Etude", 0)}),
       U"\u00C9tude"},
      {"circle around c", Row({Word(U"c", 0), {Mark(0x20DD, -2, 0, 101, 14)}, Word(U" 2024", 5)}),
       U"\u00A9 2024"},
      // Apart from any letter, or over a digit, or of a pair Unicode has no
      // character for, the glyphs stay as they are.
      {"accent apart", Row({Word(U"a", 0), {Mark(0xB4, 10)}}), U"a\u00B4"},
      {"backtick in code", Row({Word(U"echo `date`", 0)}), U"echo `date`"},
      {"over a digit", Row({Word(U"1", 0), {Mark(0xA8, 0)}}), U"1\u00A8"},
      {"circle around x", Row({Word(U"x", 0), {Mark(0x20DD, -2, 0, 101, 14)}}), U"x\u20DD"},
      {"accent of another size", Row({Word(U"e", 0), {Mark(0xB4, 0, 0, 100, 5)}}), U"e\u00B4"},
  };
  for (auto& c : cases) {
    std::vector<std::vector<Glyph>> rows = {c.row};
    ComposeOverstruckGlyphs(rows);
    EXPECT_EQ(Chars(rows[0]), c.want) << c.what;
  }
}

}  // namespace
}  // namespace pdf
