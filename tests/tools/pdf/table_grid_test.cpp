#include "table_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "reader/line_maker.h"
#include "table_cells.h"

namespace pdf {
namespace {

using testing::MakeLine;
using testing::Texts;

using testing::CellTexts;
using testing::Grid;

// Column edges and row edges of the grids below.
const std::vector<float> kXs = {40, 160, 280, 520};
const std::vector<float> kYs = {90, 106, 134, 150};

Shape Across(float y, float x0, float x1) {
  return {{x0, y - 0.3f, x1, y + 0.3f}, true};
}
Shape Down(float x, float y0, float y1) {
  return {{x - 0.3f, y0, x + 0.3f, y1}, true};
}

// A browser's grid: every cell side a thin filled box of its own.
std::vector<Shape> CellByCell(const std::vector<float>& xs, const std::vector<float>& ys) {
  std::vector<Shape> out;
  for (size_t r = 0; r + 1 < ys.size(); ++r) {
    for (size_t c = 0; c + 1 < xs.size(); ++c) {
      out.push_back(Across(ys[r], xs[c], xs[c + 1]));
      out.push_back(Down(xs[c], ys[r], ys[r + 1]));
      if (r + 2 == ys.size()) out.push_back(Across(ys[r + 1], xs[c], xs[c + 1]));
      if (c + 2 == xs.size()) out.push_back(Down(xs[c + 1], ys[r], ys[r + 1]));
    }
  }
  return out;
}

// A word processor's grid: each rule one stroke over the whole table.
std::vector<Shape> StrokedRules(const std::vector<float>& xs, const std::vector<float>& ys) {
  std::vector<Shape> out;
  for (float y : ys) out.push_back({{xs.front(), y, xs.back(), y}, false});
  for (float x : xs) out.push_back({{x, ys.front(), x, ys.back()}, false});
  return out;
}

// Cells set apart: each cell framed on its own, 2 points inside its place.
std::vector<Shape> SeparateFrames(const std::vector<float>& xs, const std::vector<float>& ys) {
  std::vector<Shape> out;
  for (size_t r = 0; r + 1 < ys.size(); ++r) {
    for (size_t c = 0; c + 1 < xs.size(); ++c) {
      float x0 = xs[c] + 1, x1 = xs[c + 1] - 1, y0 = ys[r] + 1, y1 = ys[r + 1] - 1;
      out.insert(out.end(),
                 {Across(y0, x0, x1), Across(y1, x0, x1), Down(x0, y0, y1), Down(x1, y0, y1)});
    }
  }
  return out;
}

// The three-column table's text, a line above it and one below; the
// second row's wrapped cell comes out of order, its first line cut at a
// wide justification gap, the right piece a little higher.
std::vector<Line> TableText() {
  return {
      MakeLine("Some text:", 40, 80),      MakeLine("Field", 45, 100),
      MakeLine("Type", 165, 100),          MakeLine("Meaning", 285, 100),
      MakeLine("goes on here.", 285, 128), MakeLine("Alpha", 45, 116),
      MakeLine("number", 165, 116),        MakeLine("line", 400, 115.8f),
      MakeLine("The first", 285, 116),     MakeLine("Beta", 45, 144),
      MakeLine("text", 165, 144),          MakeLine("Short.", 285, 144),
      MakeLine("Closing words.", 40, 170),
  };
}

const Grid kTableCells = {{"Field", "Type", "Meaning"},
                          {"Alpha", "number", "The first line goes on here."},
                          {"Beta", "text", "Short."}};

TEST(TableGrid, AGridDrawnInAnyStyleIsReadCellByCell) {
  using Drawing =
      std::function<std::vector<Shape>(const std::vector<float>&, const std::vector<float>&)>;
  const std::vector<std::pair<const char*, Drawing>> drawings = {
      {"cell by cell", CellByCell},
      {"stroked rules", StrokedRules},
      {"separate frames", SeparateFrames},
  };
  for (const auto& [name, draw] : drawings) {
    SCOPED_TRACE(name);
    std::vector<Line> lines = TableText();

    std::vector<PageTable> tables = ExtractGridTables(lines, draw(kXs, kYs));

    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(CellTexts(tables[0]), kTableCells);
    EXPECT_EQ(tables[0].rows[1][2].size(), 2u);  // the cut line joined again
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"Some text:", "Closing words."}));
    EXPECT_NEAR(tables[0].box.y0, 90, 1);
    EXPECT_NEAR(tables[0].box.y1, 150, 1);
  }
}

TEST(TableGrid, ARowCutByThePageHasItsSideRulesOnly) {
  struct Case {
    const char* name;
    float cut;  // the rule across left out
    bool open_top, open_bottom;
  };
  for (const Case& c : std::vector<Case>{{"at the foot of the page", 150, false, true},
                                         {"at the top of the next page", 90, true, false}}) {
    SCOPED_TRACE(c.name);
    std::vector<Shape> shapes = CellByCell(kXs, kYs);
    std::erase_if(shapes, [&](const Shape& s) {
      return s.box.Height() < 1 && std::abs(s.box.y0 - c.cut) < 1;
    });
    std::vector<Line> lines = TableText();

    std::vector<PageTable> tables = ExtractGridTables(lines, shapes);

    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(CellTexts(tables[0]), kTableCells);
    EXPECT_EQ(tables[0].open_top, c.open_top);
    EXPECT_EQ(tables[0].open_bottom, c.open_bottom);
    EXPECT_EQ(lines.size(), 2u);
  }
}

TEST(TableGrid, AMissingInnerRuleMergesTheCellsOnEitherSide) {
  struct Case {
    const char* name;
    float x, y;               // the middle of the cell side left out
    std::vector<Line> lines;  // besides the titles and the last row's right cells
    Grid want;
    MergedCell merged;
  };
  const std::vector<Case> cases = {
      {"across two columns",
       280,
       120,
       {MakeLine("Alpha", 45, 116), MakeLine("a wide cell over", 165, 116),
        MakeLine("two columns", 290, 116), MakeLine("Beta", 45, 144)},
       {{"Field", "Type", "Meaning"},
        {"Alpha", "a wide cell over two columns", ""},
        {"Beta", "text", "Short."}},
       {1, 1, 1, 2}},
      {"down two rows",
       100,
       134,
       {MakeLine("Alpha", 45, 116), MakeLine("number", 165, 116), MakeLine("x", 285, 116),
        MakeLine("and on", 45, 140)},
       {{"Field", "Type", "Meaning"}, {"Alpha and on", "number", "x"}, {"", "text", "Short."}},
       {1, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Shape> shapes = CellByCell(kXs, kYs);
    std::erase_if(shapes, [&](const Shape& s) {
      return std::abs(s.box.CenterX() - c.x) < 1 && std::abs(s.box.CenterY() - c.y) < 1;
    });
    std::vector<Line> lines = {MakeLine("Field", 45, 100), MakeLine("Type", 165, 100),
                               MakeLine("Meaning", 285, 100), MakeLine("text", 165, 144),
                               MakeLine("Short.", 285, 144)};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());

    std::vector<PageTable> tables = ExtractGridTables(lines, shapes);

    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(CellTexts(tables[0]), c.want);
    EXPECT_EQ(tables[0].merged, std::vector<MergedCell>{c.merged});
    EXPECT_TRUE(lines.empty());
  }
}

TEST(TableGrid, RulesThatDoNotFrameCellsOfATableLeaveTheTextAlone) {
  struct Case {
    const char* name;
    std::vector<Shape> shapes;
    std::vector<Line> lines;
  };
  // A chart's mesh, 10 points a square, with a few figures in its squares.
  std::vector<float> mesh_xs, mesh_ys;
  for (float v = 40; v <= 520; v += 10) mesh_xs.push_back(v);
  for (float v = 90; v <= 300; v += 10) mesh_ys.push_back(v);
  std::vector<Shape> open_frame = CellByCell(kXs, kYs);
  std::erase_if(open_frame, [](const Shape& s) { return std::abs(s.box.CenterX() - 520) < 1; });
  const std::vector<Case> cases = {
      {"a framed box around text",
       CellByCell({40, 520}, {90, 150}),
       {MakeLine("x = 1", 45, 100), MakeLine("y = 2", 45, 112)}},
      // Two text columns under a title band: one row of two cells only.
      {"a framed page with a column rule",
       [] {
         std::vector<Shape> s = CellByCell({40, 280, 520}, {90, 110, 300});
         std::erase_if(s, [](const Shape& r) {
           return std::abs(r.box.CenterX() - 280) < 1 && r.box.y0 < 100;
         });
         return s;
       }(),
       {MakeLine("A title", 45, 102), MakeLine("Left column text.", 45, 130),
        MakeLine("Right column text.", 285, 130)}},
      {"text running across a drawn rule",
       CellByCell(kXs, kYs),
       {MakeLine("Field", 45, 100), MakeLine("Type", 165, 100),
        MakeLine("A line much too long for its cell", 45, 116), MakeLine("Beta", 45, 144),
        MakeLine("text", 165, 144)}},
      {"a frame open on one side", open_frame, TableText()},
      // Ruled down its columns and under its header only: its body's rows
      // are the text's, for the table pass to read.
      {"rows of text between column rules",
       CellByCell(kXs, {90, 106, 150}),
       {MakeLine("Key", 45, 100), MakeLine("Value", 165, 100), MakeLine("Note", 285, 100),
        MakeLine("a", 45, 116), MakeLine("one", 165, 116), MakeLine("x", 285, 116),
        MakeLine("b", 45, 128), MakeLine("two", 165, 128), MakeLine("y", 285, 128),
        MakeLine("c", 45, 140), MakeLine("three", 165, 140), MakeLine("z", 285, 140)}},
      {"the mesh of a chart",
       CellByCell(mesh_xs, mesh_ys),
       {MakeLine("1", 42, 98), MakeLine("2", 92, 98), MakeLine("3", 42, 128),
        MakeLine("4", 92, 128)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Line> lines = c.lines;
    EXPECT_TRUE(ExtractGridTables(lines, c.shapes).empty());
    EXPECT_EQ(Texts(lines), Texts(c.lines));
  }
}

}  // namespace
}  // namespace pdf
