#include "tables.h"

#include <gtest/gtest.h>

#include "line_maker.h"
#include "table_ruling.h"

namespace pdf {
namespace {

using testing::MakeLine;
using testing::Texts;

using Grid = std::vector<std::vector<std::string>>;

constexpr Box kPage{0, 0, 600, 800};

Grid CellTexts(const PageTable& t) {
  Grid out;
  for (const auto& row : t.rows) {
    std::vector<std::string>& cells = out.emplace_back();
    for (const auto& cell : row) {
      std::string text;
      for (const Line& l : cell) text += (text.empty() ? "" : " ") + l.Text();
      cells.push_back(text);
    }
  }
  return out;
}

// Two full-width body lines at the top, so the page has one text column.
std::vector<Line> BodyAbove() {
  std::string full(96, 'w');
  return {MakeLine(full, 40, 40), MakeLine(full, 40, 52)};
}

// Lines on one baseline, each a cell's text at its x.
void AddCells(std::vector<Line>& lines, float baseline,
              std::initializer_list<std::pair<const char*, float>> cells) {
  for (auto [text, x] : cells) lines.push_back(MakeLine(text, x, baseline));
}

// A rule drawn across the three columns at height y, cell by cell as a
// browser draws a grid.
void AddRule(std::vector<Shape>& shapes, float y) {
  for (auto [x0, x1] : {std::pair{40.f, 196.f}, {196.f, 356.f}, {356.f, 520.f}}) {
    shapes.push_back({{x0, y - 0.5f, x1, y + 0.5f}, true});
  }
}

TEST(Tables, GridRulesPartRowsAndBoundTheTable) {
  std::vector<Line> lines = BodyAbove();
  std::vector<Shape> shapes;
  // Text set close above the top border and below the bottom one.
  lines.push_back(MakeLine("Some text:", 40, 88));
  AddRule(shapes, 91);
  AddCells(lines, 100, {{"Key", 40}, {"Value", 200}, {"Note", 360}});
  AddRule(shapes, 103);
  // Every line of the first row has two or more cells filled: only the rules
  // tell its second line from a new row. A justified cell line comes split at
  // a wide word gap, its right piece a little higher.
  AddCells(lines, 112, {{"a", 40}, {"one", 200}});
  lines.push_back(MakeLine("first", 360, 112.3f));
  lines.push_back(MakeLine("line", 395, 111.9f));
  AddCells(lines, 124, {{"and more", 200}, {"second line", 360}});
  AddRule(shapes, 127);
  AddCells(lines, 136, {{"b", 40}, {"two", 200}, {"x", 360}});
  AddRule(shapes, 139);
  lines.push_back(MakeLine("Closing words.", 40, 148));

  std::vector<PageTable> tables = ExtractTables(lines, kPage, shapes);

  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(CellTexts(tables[0]), (Grid{{"Key", "Value", "Note"},
                                        {"a", "one and more", "first line second line"},
                                        {"b", "two", "x"}}));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{std::string(96, 'w'), std::string(96, 'w'),
                                                    "Some text:", "Closing words."}));
}

TEST(Tables, WiderSpacingPartsRowsOfWrappedCells) {
  std::vector<Line> lines = BodyAbove();
  std::vector<Shape> shapes;
  // Column titles, the middle one wrapped and set low, a rule under them.
  AddCells(lines, 88, {{"Seen", 200}});
  AddCells(lines, 100, {{"Name", 40}, {"by", 200}, {"Meaning", 360}});
  AddRule(shapes, 104);
  // Rows 12 points apart line to line, 16 from row to row; the first column
  // wraps too, so no column alone tells where a row starts.
  AddCells(lines, 116, {{"alpha", 40}, {"first kind", 200}, {"a meaning that", 360}});
  AddCells(lines, 128, {{"wraps twice over", 360}});
  AddCells(lines, 144, {{"beta", 40}, {"second kind of", 200}});
  AddCells(lines, 156, {{"two", 40}, {"thing", 200}});
  AddCells(lines, 172, {{"gamma", 40}, {"third", 200}, {"last one that", 360}});
  // The last row's wrapped line, after the last line with several cells.
  AddCells(lines, 184, {{"wraps", 360}});
  lines.push_back(MakeLine("Short closing line.", 40, 200));

  std::vector<PageTable> tables = ExtractTables(lines, kPage, shapes);

  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(CellTexts(tables[0]), (Grid{{"Name", "Seen by", "Meaning"},
                                        {"alpha", "first kind", "a meaning that wraps twice over"},
                                        {"beta two", "second kind of thing", ""},
                                        {"gamma", "third", "last one that wraps"}}));
  EXPECT_EQ(Texts(lines).back(), "Short closing line.");
}

TEST(Tables, AWordWiderThanItsCellIsJoinedAcrossTheBreak) {
  std::vector<Line> lines = BodyAbove();
  std::vector<Shape> shapes;
  AddCells(lines, 100, {{"Tab", 40}, {"Name", 200}, {"Kind", 360}});
  AddRule(shapes, 103);
  // "PushButt" fills its cell from edge to edge; "push" wraps short of it.
  AddCells(lines, 112, {{"1", 40}, {"PushButt", 200}, {"push", 360}});
  AddCells(lines, 124, {{"on4", 200}, {"button", 360}});
  AddCells(lines, 136, {{"2", 40}, {"Frame3", 200}, {"frame", 360}});

  std::vector<PageTable> tables = ExtractTables(lines, kPage, shapes);

  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(CellTexts(tables[0]), (Grid{{"Tab", "Name", "Kind"},
                                        {"1", "PushButton4", "push button"},
                                        {"2", "Frame3", "frame"}}));
}

TEST(Tables, ListsAndCodeWithAlignedCommentsStayText) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;  // left and right piece
    std::uint8_t flags;
  };
  for (const Case& c : std::vector<Case>{
           {"bullets",
            {{"\xE2\x80\xA2", "carrots"}, {"\xE2\x80\xA2", "beans"}, {"\xE2\x80\xA2", "leeks"}},
            0},
           {"numbers", {{"1.", "carrots"}, {"2.", "beans"}, {"3.", "leeks"}}, 0},
           {"code", {{"x = 1", "# one"}, {"y = 2", "# two"}, {"z = 3", "# three"}}, kMonospace},
       }) {
    std::vector<Line> lines = BodyAbove();
    float baseline = 100;
    for (auto [left, right] : c.rows) {
      lines.push_back(MakeLine(left, 44, baseline, 10, c.flags));
      lines.push_back(MakeLine(right, 200, baseline, 10, c.flags));
      baseline += 12;
    }
    EXPECT_TRUE(ExtractTables(lines, kPage, {}).empty()) << c.name;
    EXPECT_EQ(lines.size(), 8u) << c.name;
  }
}

TEST(Tables, ATableAcrossBothTextColumnsIsFound) {
  // Two text columns (x 40-260 and 300-520) above a table whose middle
  // cells run over the gutter between them.
  std::vector<Line> lines;
  for (int i = 0; i < 18; ++i) {
    float y = 60 + 12.f * static_cast<float>(i);
    lines.push_back(MakeLine("left " + std::string(39, 'l'), 40, y));
    lines.push_back(MakeLine("right " + std::string(38, 'r'), 300, y));
  }
  const char* keys[] = {"alder", "birch", "cedar", "elm"};
  for (int i = 0; i < 4; ++i) {
    float y = 300 + 18.f * static_cast<float>(i);
    AddCells(lines, y, {{keys[i], 40}, {"a cell that runs over the gap", 200}, {"value", 420}});
  }
  std::vector<PageTable> tables = ExtractTables(lines, kPage, {});
  ASSERT_EQ(tables.size(), 1u);
  Grid cells = CellTexts(tables[0]);
  EXPECT_EQ(cells.back(),
            (std::vector<std::string>{"elm", "a cell that runs over the gap", "value"}));
  EXPECT_EQ(lines.size(), 36u);
}

TEST(Tables, AJustifiedLineCutAtStretchedGapsInATextColumnIsNoRow) {
  // Two text columns (x 40-260 and 300-520); four lines of the right one are
  // stretched so far that their word gaps (22 points) cut them into pieces.
  std::vector<Line> lines;
  for (int i = 0; i < 18; ++i) {
    float y = 60 + 12.f * static_cast<float>(i);
    lines.push_back(MakeLine("left " + std::string(39, 'l'), 40, y));
    if (i < 6 || i > 9) lines.push_back(MakeLine("right " + std::string(38, 'r'), 300, y));
  }
  for (int i = 6; i <= 9; ++i) {
    AddCells(
        lines, 60 + 12.f * static_cast<float>(i),
        {{"stretched", 300}, {"words", 367.5f}, {"of", 415}, {"a", 447.5f}, {"justified", 475}});
  }
  EXPECT_TRUE(ExtractTables(lines, kPage, {}).empty());
  EXPECT_EQ(lines.size(), 52u);
}

TEST(TableRuling, RulesCountTogetherAcrossTheRangeBetweenTwoHeights) {
  std::vector<Shape> shapes = {
      {{0, 9.8f, 40, 10.2f}, false},   // two segments of one rule
      {{40, 9.8f, 100, 10.2f}, true},  //
      {{0, 30, 300, 40}, true},        // a shaded box, not a rule
      {{0, 50, 300, 50}, false},       // a stroke drawn as a bare line
  };
  HorizontalRuling ruling(shapes);
  struct Case {
    float y0, y1, x0, x1;
    bool separates;
  };
  for (const Case& c : std::vector<Case>{
           {5, 15, 0, 100, true},      // both segments cover the whole range
           {5, 15, 0, 200, true},      // half of it
           {5, 15, 0, 300, false},     // a third: an underline, not a border
           {12, 48, 0, 300, false},    // only the shaded box lies between
           {45, 55, 0, 300, true},     // a hairline with no thickness
           {10.5f, 20, 0, 100, false}  // the rule lies above the range
       }) {
    EXPECT_EQ(ruling.Separates(c.y0, c.y1, c.x0, c.x1), c.separates)
        << c.y0 << ".." << c.y1 << " x " << c.x0 << ".." << c.x1;
  }
}

}  // namespace
}  // namespace pdf
