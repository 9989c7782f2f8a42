#include "reader/drawn_figures.h"

#include <gtest/gtest.h>

#include "line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

constexpr Box kPage{0, 0, 420, 595};

// A small bar chart: an axis pair and three bars, touching at the axis.
std::vector<Shape> BarChart(float x, float y) {
  return {{{x, y, x + 1, y + 80}, false},
          {{x, y + 79, x + 120, y + 80}, false},
          {{x + 10, y + 40, x + 30, y + 79}, true},
          {{x + 40, y + 20, x + 60, y + 79}, true},
          {{x + 70, y + 50, x + 90, y + 79}, true}};
}

TEST(DrawnFigures, DrawingsWithoutTextBecomeAreasAndOthersDoNot) {
  std::vector<Shape> chart = BarChart(50, 100);
  std::vector<Shape> background = chart;
  background.push_back({kPage, true});
  std::vector<Shape> rules = {{{40, 100, 380, 100.5f}, false}, {{40, 200, 380, 200.5f}, false}};
  // Borders of a two-cell table with its text inside.
  std::vector<Shape> table = {{{40, 100, 300, 101}, false},
                              {{40, 130, 300, 131}, false},
                              {{40, 100, 41, 131}, false},
                              {{170, 100, 171, 131}, false},
                              {{299, 100, 300, 131}, false}};
  std::vector<Line> table_text = {MakeLine("cell", 50, 120), MakeLine("cell", 180, 120)};
  std::vector<Line> label_inside = {MakeLine("42", 60, 120)};
  std::vector<Line> text_beside = {MakeLine("Body text beside it.", 200, 120)};
  PageImage photo;
  photo.box = {60, 110, 100, 150};

  struct Case {
    const char* what;
    std::vector<Shape> shapes;
    std::vector<Line> lines;
    std::vector<PageImage> images;
    size_t areas;
  } cases[] = {
      {"a chart", chart, {}, {}, 1},
      {"a chart with text beside it", chart, text_beside, {}, 1},
      {"a chart over a page background", background, {}, {}, 1},
      {"a chart with a label inside", chart, label_inside, {}, 0},
      {"a chart over a raster image", chart, {}, {photo}, 0},
      {"two rules", rules, {}, {}, 0},
      {"table borders around text", table, table_text, {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FigureAreas(c.shapes, c.lines, c.images, kPage).size(), c.areas) << c.what;
  }
  std::vector<Box> areas = FigureAreas(chart, {}, {}, kPage);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_FLOAT_EQ(areas[0].x0, 50);
  EXPECT_FLOAT_EQ(areas[0].y1, 180);
}

TEST(DrawnFigures, SeparateDrawingsAreSeparateAreasFromTopToBottom) {
  std::vector<Shape> shapes = BarChart(50, 400);
  for (const Shape& s : BarChart(200, 100)) shapes.push_back(s);
  std::vector<Box> areas = FigureAreas(shapes, {}, {}, kPage);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_FLOAT_EQ(areas[0].y0, 100);
  EXPECT_FLOAT_EQ(areas[1].y0, 400);
}

}  // namespace
}  // namespace pdf
