#include "reading_order.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;
using testing::Texts;

// Lines of one column, each 44 characters wide (220 points).
void AddColumn(std::vector<Line>& lines, const std::string& name, float x, float top, int count) {
  for (int i = 0; i < count; ++i) {
    lines.push_back(MakeLine(name + std::to_string(i) + std::string(44 - name.size() - 1, 'x'), x,
                             top + 12 * static_cast<float>(i)));
  }
}

TEST(ReadingOrder, TitleThenLeftColumnThenRightColumnThenFullWidthText) {
  std::vector<Line> lines;
  AddColumn(lines, "R", 300, 100, 6);
  AddColumn(lines, "L", 40, 100, 6);
  lines.push_back(MakeLine("Title across both columns of the page here", 150, 60, 18));
  lines.push_back(MakeLine(std::string(100, 'w'), 40, 200));  // full width below
  std::vector<Line> ordered = OrderPage(lines);
  std::vector<std::string> texts = Texts(ordered);
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts[0].substr(0, 5), "Title");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[1 + i].substr(0, 2), "L" + std::to_string(i));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[7 + i].substr(0, 2), "R" + std::to_string(i));
  EXPECT_EQ(texts[13][0], 'w');
  EXPECT_EQ(ordered[1].column, 0);
  EXPECT_EQ(ordered[7].column, 1);
}

TEST(ReadingOrder, APictureAcrossTheColumnsEndsTheirBand) {
  std::vector<Line> lines;
  AddColumn(lines, "L", 40, 100, 5);
  AddColumn(lines, "R", 300, 100, 5);
  AddColumn(lines, "M", 40, 300, 5);
  AddColumn(lines, "S", 300, 300, 5);
  // A small picture beside a line, its foot on that line's baseline, stays
  // apart from it: the line keeps its text.
  lines.push_back(MakeLine("beside", 100, 400));
  std::vector<PlacedBox> pictures = {{Box{60, 170, 480, 280}}, {Box{40, 385, 90, 400}}};
  std::vector<std::string> order;
  for (const Line& l : OrderPageAround(lines, pictures)) order.push_back(l.Text().substr(0, 1));
  EXPECT_EQ(order, (std::vector<std::string>{"L", "L", "L", "L", "L", "R", "R", "R", "R", "R", "M",
                                             "M", "M", "M", "M", "b", "S", "S", "S", "S", "S"}));
}

TEST(ReadingOrder, ThreeColumnsAndACodeLineRunningIntoTheGutter) {
  std::vector<Line> lines;
  AddColumn(lines, "A", 40, 100, 8);
  AddColumn(lines, "B", 300, 100, 8);
  AddColumn(lines, "C", 560, 100, 8);
  lines.push_back(MakeLine(std::string(48, 'a'), 40, 196));  // 20 points too long
  std::vector<Gutter> gutters = FindGutters(lines, 9);
  EXPECT_EQ(gutters.size(), 2u);
  std::vector<std::string> texts = Texts(OrderPage(lines));
  ASSERT_EQ(texts.size(), 25u);
  EXPECT_EQ(texts[8], std::string(48, 'a'));
  EXPECT_EQ(texts[9].substr(0, 2), "B0");
  EXPECT_EQ(texts[17].substr(0, 2), "C0");
}

TEST(ReadingOrder, OneColumnWithATableLikeRowHasNoGutter) {
  std::vector<Line> lines;
  for (int i = 0; i < 10; ++i) lines.push_back(MakeLine(std::string(90, 'p'), 40, 100 + 12.f * i));
  lines.push_back(MakeLine("Name", 40, 230));
  lines.push_back(MakeLine("Value", 300, 230));
  EXPECT_TRUE(FindGutters(lines, 9).empty());
  std::vector<std::string> texts = Texts(OrderPage(lines));
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts.back(), "Name Value");
}

TEST(ReadingOrder, ColumnsUnderAWideTableWhosePiecesCrossTheGutter) {
  std::vector<Line> lines;
  // Three rows of a table set across both columns, narrow enough to count.
  for (int i = 0; i < 3; ++i) {
    lines.push_back(MakeLine("T" + std::to_string(i) + std::string(39, 't'), 180, 60 + 12.f * i));
  }
  AddColumn(lines, "L", 40, 100, 18);
  AddColumn(lines, "R", 300, 100, 18);
  std::vector<Gutter> gutters = FindGutters(lines, 9);
  ASSERT_EQ(gutters.size(), 1u);
  EXPECT_GE(gutters[0].x0, 260);
  EXPECT_LE(gutters[0].x1, 300);
  std::vector<std::string> texts = Texts(OrderPage(lines));
  ASSERT_EQ(texts.size(), 39u);
  EXPECT_EQ(texts[3].substr(0, 2), "L0");
  EXPECT_EQ(texts[21].substr(0, 2), "R0");

  // The same crossing lines between short code pieces and their comments
  // (no wide lines on either side) leave the page one column.
  std::vector<Line> code(lines.begin(), lines.begin() + 3);
  for (int i = 0; i < 18; ++i) {
    float y = 100 + 12.f * static_cast<float>(i);
    code.push_back(MakeLine("x = f(" + std::to_string(i) + ")", 40, y, 10, kMonospace));
    code.push_back(MakeLine("# note " + std::to_string(i), 300, y, 10, kMonospace));
  }
  EXPECT_TRUE(FindGutters(code, 9).empty());
}

TEST(ReadingOrder, ColumnsAboveATableWhoseLongCellsCrossTheGutter) {
  std::vector<Line> lines;
  AddColumn(lines, "L", 40, 100, 18);
  AddColumn(lines, "R", 300, 100, 18);
  // Eight rows of a table set across both columns below them; the middle
  // cells (150 points) run over the gutter between x = 260 and 300.
  for (int i = 0; i < 8; ++i) {
    float y = 330 + 12.f * static_cast<float>(i);
    lines.push_back(MakeLine("key " + std::to_string(i), 40, y));
    lines.push_back(
        MakeLine("a long cell text " + std::to_string(i) + std::string(11, 'c'), 200, y));
    lines.push_back(MakeLine("value", 420, y));
  }
  std::vector<Gutter> gutters = FindGutters(lines, 9);
  ASSERT_EQ(gutters.size(), 1u);
  EXPECT_GE(gutters[0].x0, 260);
  EXPECT_LE(gutters[0].x1, 300);
  std::vector<std::string> texts = Texts(OrderPage(lines));
  EXPECT_EQ(texts[17].substr(0, 3), "L17");
  EXPECT_EQ(texts[18].substr(0, 2), "R0");
}

TEST(ReadingOrder, ATableOfLongCellsInAOneColumnPageHasNoGutter) {
  // Full-width paragraphs around a table of two columns of wrapped text:
  // the body text crossing the strip between the cells outweighs them.
  std::vector<Line> lines;
  for (int i = 0; i < 8; ++i) lines.push_back(MakeLine(std::string(96, 'p'), 40, 100 + 12.f * i));
  for (int i = 0; i < 8; ++i) {
    float y = 200 + 12.f * static_cast<float>(i);
    lines.push_back(MakeLine("left cell " + std::string(20, 'l'), 40, y));
    lines.push_back(MakeLine("right cell " + std::string(29, 'r'), 300, y));
  }
  for (int i = 0; i < 8; ++i) lines.push_back(MakeLine(std::string(96, 'q'), 40, 310 + 12.f * i));
  EXPECT_TRUE(FindGutters(lines, 9).empty());
}

TEST(ReadingOrder, AnOverfullLineGivenWithTheNextColumnsWordsIsCutAtTheGutter) {
  // Row 10: the left column's line runs into the gutter (columns end at 260
  // and start at 300), over the start of the right column's line or up to
  // it; the engine gave both as one line.
  for (size_t overfull_chars : {60u, 50u}) {
    SCOPED_TRACE(overfull_chars);
    std::vector<Line> lines;
    AddColumn(lines, "L", 40, 100, 10);
    AddColumn(lines, "R", 300, 100, 10);
    std::string overfull = "overfull" + std::string(overfull_chars - 8, 'o');
    Line row = MakeLine(overfull, 40, 220);
    Line next = MakeLine("next column text" + std::string(28, 'n'), 300, 220);
    row.spans.push_back(next.spans[0]);
    row.box.Include(next.box);
    lines.push_back(row);
    AddColumn(lines, "M", 40, 232, 4);
    AddColumn(lines, "S", 300, 232, 4);
    std::vector<std::string> texts = Texts(OrderPage(lines));
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[10], overfull);
    EXPECT_EQ(texts[11].substr(0, 2), "M0");
    EXPECT_EQ(texts[15].substr(0, 2), "R0");
    EXPECT_EQ(texts[25].substr(0, 4), "next");
    EXPECT_EQ(texts[26].substr(0, 2), "S0");
  }

  // Overfull lines that end no band: between two lines of the next column
  // (the columns' baselines apart), overlapped by them; or carried by a
  // long unbreakable name past the gutter to where the next column's line
  // on that row is indented, both columns running on above and below.
  std::vector<Line> offset;
  AddColumn(offset, "L", 40, 100, 10);
  AddColumn(offset, "R", 300, 106, 14);
  offset.push_back(MakeLine("overfull" + std::string(62, 'o'), 40, 220));
  AddColumn(offset, "M", 40, 232, 4);
  std::vector<Line> indented;
  AddColumn(indented, "L", 40, 100, 10);
  indented.push_back(MakeLine("overfull" + std::string(62, 'o'), 40, 220));
  AddColumn(indented, "M", 40, 232, 4);
  AddColumn(indented, "R", 300, 100, 10);
  indented.push_back(MakeLine("indented" + std::string(16, 'i'), 400, 220));
  AddColumn(indented, "S", 300, 232, 4);
  for (const auto& [lines, count] : {std::pair{offset, 29u}, std::pair{indented, 30u}}) {
    std::vector<std::string> texts = Texts(OrderPage(lines));
    ASSERT_EQ(texts.size(), count);
    EXPECT_EQ(texts[10].substr(0, 8), "overfull");
    EXPECT_EQ(texts[11].substr(0, 2), "M0");
    EXPECT_EQ(texts[15].substr(0, 2), "R0");
  }
  std::vector<std::string> texts = Texts(OrderPage(indented));
  EXPECT_EQ(texts[25].substr(0, 8), "indented");
  EXPECT_EQ(texts[26].substr(0, 2), "S0");
}

}  // namespace
}  // namespace pdf
