#include "reading_order.h"

#include <gtest/gtest.h>

#include "line_maker.h"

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

}  // namespace
}  // namespace pdf
