#include "reader/glyph_rows.h"

#include <gtest/gtest.h>

#include "glyph_maker.h"

namespace pdf {
namespace {

using testing::Row;
using testing::Word;

TEST(GlyphRows, GapsBecomeSpacesAndWideGapsSplitTheRow) {
  // "tight": a 1.5 pt gap is a word space even without a space glyph;
  // a 30 pt gap is a column gutter.
  auto lines = LinesFromGlyphRows(
      {Row({Word(U"tight", 0), Word(U"words", 26.5f), Word(U"apart", 81.5f)})}, {}, 0);
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> texts = {lines[0].Text(), lines[1].Text()};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts[0], "apart");
  EXPECT_EQ(texts[1], "tight words");
}

TEST(GlyphRows, LettersSpreadEvenlyStayOneWord) {
  // Glyphs 5 points wide, `gap` apart, from x; returns where the word ends.
  auto spread = [](std::vector<Glyph>& row, const std::u32string& text, float x, float gap) {
    for (char32_t c : text) {
      row.push_back(Word(std::u32string(1, c), x)[0]);
      x += 5 + gap;
    }
    return x - gap;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::u32string, float>> words;  // text, its letter gap
    float word_gap;
    const char* text;
  } cases[] = {
      {"a listing set letter by letter",
       {{U"Multiply", 1.2f}, {U"value", 1.2f}},
       4,
       "Multiply value"},
      {"tight word spaces around one-letter words",
       {{U"of", 0}, {U"a", 0}, {U"sequence", 0}},
       1.5f,
       "of a sequence"},
  };
  for (const Case& c : cases) {
    std::vector<Glyph> row;
    float x = 0;
    for (const auto& [text, gap] : c.words) x = spread(row, text, x, gap) + c.word_gap;
    auto lines = LinesFromGlyphRows({row}, {}, 0);
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].Text(), c.text) << c.what;
  }
}

TEST(GlyphRows, AnEllipsisSetWithThinSpacesIsOneWord) {
  // Dots 2.8 points wide, 1.7 apart as typesetters space an ellipsis, with
  // as much before the closing quote; leader dots stand 5 apart.
  auto dots = [](float x, float gap, int count) {
    std::vector<Glyph> out;
    for (int k = 0; k < count; ++k, x += 2.8f + gap) {
      Glyph g = Word(U".", x)[0];
      g.box.x1 = x + 2.8f;
      out.push_back(g);
    }
    return out;
  };
  auto ellipsis = dots(5, 1.7f, 3);
  auto row = Row({Word(U"\u201C", 0), ellipsis, Word(U"\u201D", ellipsis.back().box.x1 + 1.7f)});
  EXPECT_EQ(LinesFromGlyphRows({row}, {}, 0)[0].Text(), "\u201C...\u201D");
  auto leaders = Row({Word(U"Intro", 0), dots(28, 5, 4)});
  EXPECT_EQ(LinesFromGlyphRows({leaders}, {}, 0)[0].Text(), "Intro . . . .");
}

TEST(GlyphRows, ALineBoxRunsFromItsFirstGlyphToItsLast) {
  // Indents are read from where lines start: the box must not begin at a
  // later letter of a short first word.
  for (std::u32string first : {U"A", U"All", U"ments.", U"\u00e9l\u00e8ve"}) {
    float next = 40 + 5 * static_cast<float>(first.size()) + 3;
    auto lines = LinesFromGlyphRows({Row({Word(first, 40), Word(U"more", next)})}, {}, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].box.x0, 40);
    EXPECT_FLOAT_EQ(lines[0].box.x1, next + 20);
  }
}

TEST(GlyphRows, AVerticalRuleBetweenWordsSplitsTheRow) {
  // A lone mark right of the rule (a dash for an empty value) sits as close
  // as a word space; the pieces stay apart all the same.
  for (const char32_t* right : {U"next", U"-"}) {
    auto row = Row({Word(U"cell", 0), Word(right, 23)});
    EXPECT_EQ(LinesFromGlyphRows({row}, {}, 0).size(), 1u);
    EXPECT_EQ(LinesFromGlyphRows({row}, {}, 0, {{21.5f, 80, 22, 120}}).size(), 2u);
  }
}

TEST(GlyphRows, KerningIsNoSpaceAndDoubleDrawnGlyphsCountOnce) {
  auto a = Word(U"ab", 0);
  auto fake_bold = Word(U"b", 5.2f);  // the "b" again, 0.2 pt to the right
  auto lines = LinesFromGlyphRows({Row({a, fake_bold, Word(U"c", 10.3f)})}, {}, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text(), "abc");
}

TEST(GlyphRows, RaisedSmallRunJoinsItsRowAsSuperscript) {
  auto body = Word(U"note", 0);
  auto marker = Word(U"1", 20.2f, 96, 6);
  auto lines = LinesFromGlyphRows({body, marker}, {}, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text(), "note1");
  ASSERT_EQ(lines[0].spans.size(), 2u);
  EXPECT_TRUE(lines[0].spans[1].flags & kSuperscript);
  EXPECT_FALSE(lines[0].spans[0].flags & kSuperscript);

  // A note's own marker leads its line, a word space before the text; one
  // as far after a word is not its row's.
  lines = LinesFromGlyphRows({Word(U"2", 0, 96, 6), Word(U"not", 8.5f)}, {}, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text(), "2 not");
  EXPECT_TRUE(lines[0].spans[0].flags & kSuperscript);
  EXPECT_EQ(LinesFromGlyphRows({body, Word(U"1", 25.5f, 96, 6)}, {}, 0).size(), 2u);
}

TEST(GlyphRows, LinkAreasBecomeSpanLinks) {
  LinkArea area{{14, 80, 40, 110}, "https://example.org/", -1, 0};
  auto here = Word(U"here", 17);
  for (Glyph& g : here) g.link = 0;
  auto lines = LinesFromGlyphRows({Row({Word(U"see", 0), here})}, {area}, 0);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].spans.size(), 2u);
  EXPECT_EQ(lines[0].spans[0].text, "see ");
  EXPECT_EQ(lines[0].spans[1].link, "https://example.org/");
}

TEST(GlyphRows, ACellGapLinedUpWithTheRowsAroundSplitsTheRow) {
  // Table rows at baselines 88, 100 and 112; the rows around start their
  // second cell at `column`; the middle row's first cell is "ab cd ef" and a
  // last word starting at `start`, its second cell "vwxyz" starts at 61.
  struct Case {
    const char* what;
    std::u32string last;
    float start;
    float column;
    bool above_is_prose;
    bool monospace;
    std::vector<std::string> want;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"wide gap at the column", U"ghi", 39, 61, false, false, {"ab cd ef ghi", "vwxyz"}},
      {"long word running into the next cell", U"ghijk", 39, 61, false, false,
       {"ab cd ef ghijk", "vwxyz"}},
      {"ordinary word space", U"ghij", 38, 61, false, false, {"ab cd ef ghij vwxyz"}},
      {"rows around start elsewhere", U"ghi", 39, 64, false, false, {"ab cd ef ghi vwxyz"}},
      {"text above fills the gap", U"ghi", 39, 61, true, false, {"ab cd ef ghi vwxyz"}},
      {"code lined up on its grid", U"ghi", 39, 61, false, true, {"ab cd ef ghi vwxyz"}},
      {"code running over into the next cell", U"ghijk", 39, 61, false, true,
       {"ab cd ef ghijk", "vwxyz"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint8_t flags = c.monospace ? kMonospace : 0;
    std::vector<Glyph> above =
        c.above_is_prose
            ? Word(U"abcdefghijklmnopq", 0, 88, 10, flags)
            : Row({Word(U"gh", 0, 88, 10, flags), Word(U"ij", c.column, 88, 10, flags)});
    std::vector<Glyph> below =
        Row({Word(U"kl", 0, 112, 10, flags), Word(U"mn", c.column, 112, 10, flags)});
    std::vector<Glyph> middle =
        Row({Word(U"ab", 0, 100, 10, flags), Word(U"cd", 13, 100, 10, flags),
             Word(U"ef", 26, 100, 10, flags), Word(c.last, c.start, 100, 10, flags),
             Word(U"vwxyz", 61, 100, 10, flags)});
    std::vector<std::string> texts;
    for (const Line& l : LinesFromGlyphRows({above, below, middle}, {}, 0)) {
      if (l.baseline == 100) texts.push_back(l.Text());
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, c.want);
  }
}

}  // namespace
}  // namespace pdf
