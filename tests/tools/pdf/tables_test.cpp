#include "tables.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"
#include "reading_order.h"
#include "table_cells.h"
#include "table_ruling.h"

namespace pdf {
namespace {

using testing::MakeLine;
using testing::Texts;

using testing::CellTexts;
using testing::Grid;

constexpr Box kPage{0, 0, 600, 800};

// The cell texts of the one table found among `lines`; none, and a
// failure, when there is not exactly one.
Grid OnlyTableCells(std::vector<Line>& lines, const std::vector<Shape>& shapes) {
  std::vector<PageTable> tables = ExtractTables(lines, kPage, shapes);
  EXPECT_EQ(tables.size(), 1u);
  return tables.size() == 1 ? CellTexts(tables[0]) : Grid{};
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

// Body text above, then column titles at baseline 100 with a rule drawn
// under them.
std::vector<Line> BodyAndTitles(std::vector<Shape>& shapes,
                                std::initializer_list<std::pair<const char*, float>> titles) {
  std::vector<Line> lines = BodyAbove();
  AddCells(lines, 100, titles);
  AddRule(shapes, 104);
  return lines;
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

  EXPECT_EQ(OnlyTableCells(lines, shapes), (Grid{{"Key", "Value", "Note"},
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

  EXPECT_EQ(OnlyTableCells(lines, shapes),
            (Grid{{"Name", "Seen by", "Meaning"},
                  {"alpha", "first kind", "a meaning that wraps twice over"},
                  {"beta two", "second kind of thing", ""},
                  {"gamma", "third", "last one that wraps"}}));
  EXPECT_EQ(Texts(lines).back(), "Short closing line.");
}

TEST(Tables, AWordWiderThanItsCellIsJoinedAcrossTheBreak) {
  std::vector<Shape> shapes;
  std::vector<Line> lines = BodyAndTitles(shapes, {{"Tab", 40}, {"Name", 200}, {"Kind", 360}});
  AddRule(shapes, 103);
  // "PushButt" fills its cell from edge to edge; "push" wraps short of it.
  AddCells(lines, 112, {{"1", 40}, {"PushButt", 200}, {"push", 360}});
  AddCells(lines, 124, {{"on4", 200}, {"button", 360}});
  AddCells(lines, 136, {{"2", 40}, {"Frame3", 200}, {"frame", 360}});

  EXPECT_EQ(OnlyTableCells(lines, shapes), (Grid{{"Tab", "Name", "Kind"},
                                                 {"1", "PushButton4", "push button"},
                                                 {"2", "Frame3", "frame"}}));
}

TEST(Tables, RowsOfWrappedCellsPartWhereTextCouldNotHaveWrapped) {
  // No rule or spacing between body rows: a line goes on with the cells
  // above unless a column's text resumes after an empty line, or its first
  // word would have fitted at the end of the line above.
  std::vector<Line> lines = BodyAbove();
  lines.push_back(MakeLine("What the list does on each", 40, 64));
  std::vector<Shape> shapes;
  AddCells(lines, 100, {{"Event", 40}, {"Handler", 220}, {"Effect", 320}});
  AddCells(lines, 116,
           {{"Mouse button released", 40}, {"OnRelease", 220}, {"Drops the item that was", 320}});
  // Neither "over" nor "dragged" fits on the line above: both wrapped.
  AddCells(lines, 128, {{"over the list", 40}, {"dragged over another one,", 320}});
  // A wrapped line reaching further right than any line above it.
  AddCells(lines, 140, {{"and shows it again at once too", 320}});
  // The handler column resumes after empty lines: a new row.
  AddCells(lines, 152, {{"Double-click", 40}, {"OnDouble", 220}, {"Removes the item", 320}});
  // "Key" fits after "Double-click": a new row, with no handler.
  AddCells(lines, 164, {{"Key", 40}, {"Deletes the item too", 320}});
  // A hyphen at the line's end: the word goes on, although "ward" fits.
  AddCells(lines, 176, {{"A long word set after-", 40}, {"OnLong", 220}, {"Nothing", 320}});
  AddCells(lines, 188, {{"ward", 40}});
  lines.push_back(MakeLine(std::string(96, 'w'), 40, 212));

  std::vector<PageTable> tables = ExtractTables(lines, kPage, shapes);

  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(
      CellTexts(tables[0]),
      (Grid{{"Event", "Handler", "Effect"},
            {"Mouse button released over the list", "OnRelease",
             "Drops the item that was dragged over another one, and shows it again at once too"},
            {"Double-click", "OnDouble", "Removes the item"},
            {"Key", "", "Deletes the item too"},
            {"A long word set after- ward", "OnLong", "Nothing"}}));
}

TEST(Tables, ALongNameRunningPastTheTableDoesNotWidenItsColumn) {
  // Only the name reaches x 340: the column's lines end by 300, where "a"
  // did not fit.
  std::vector<Shape> shapes;
  std::vector<Line> lines = BodyAndTitles(shapes, {{"Key", 40}, {"Written", 200}});
  AddCells(lines, 116, {{"Alpha", 40}, {"AVeryLongCodeNameRunningOut,", 200}});
  AddCells(lines, 128, {{"after the user chose", 200}});
  AddCells(lines, 140, {{"a folder.", 200}});
  AddCells(lines, 152, {{"Beta", 40}, {"the click", 200}});

  EXPECT_EQ(OnlyTableCells(lines, shapes),
            (Grid{{"Key", "Written"},
                  {"Alpha", "AVeryLongCodeNameRunningOut, after the user chose a folder."},
                  {"Beta", "the click"}}));
}

TEST(Tables, ALastCellRunningOverItsColumnsStaysInTheTableAboveItsRule) {
  // The last row's second cell goes on with a long name set across the
  // third column, then short lines; the rule under the table closes them in.
  // The text after the rule is no cell.
  std::vector<Shape> shapes;
  std::vector<Line> lines = BodyAndTitles(shapes, {{"Tab", 40}, {"Kind", 200}, {"Height", 360}});
  AddCells(lines, 116, {{"1", 40}, {"button", 200}, {"345", 360}});
  AddCells(lines, 128, {{"2", 40}, {"theme", 200}, {"none", 360}});
  AddCells(lines, 140, {{"(ThemeEngineLibrary.ThemeEngine),", 200}});
  AddCells(lines, 152, {{"not visible", 200}});
  AddRule(shapes, 156);
  lines.push_back(MakeLine("The text goes on below the table.", 40, 176));

  EXPECT_EQ(OnlyTableCells(lines, shapes),
            (Grid{{"Tab", "Kind", "Height"},
                  {"1", "button", "345"},
                  {"2", "theme (ThemeEngineLibrary.ThemeEngine), not visible", "none"}}));
  EXPECT_EQ(Texts(lines).back(), "The text goes on below the table.");
}

TEST(Tables, RowsFillingEveryColumnAreRowsThoughNothingFits) {
  // Single words as wide as their column: nothing would have fitted, but
  // every line fills every column, so each line is a row.
  std::vector<Line> lines = BodyAbove();
  AddCells(lines, 100, {{"Path", 40}, {"Result", 200}});
  AddCells(lines, 112, {{"one.txt", 40}, {"ones.txt", 200}});
  AddCells(lines, 124, {{"three.txt", 40}, {"two.txt", 200}});
  AddCells(lines, 136, {{"four.txt", 40}, {"three.txt", 200}});

  EXPECT_EQ(OnlyTableCells(lines, {}), (Grid{{"Path", "Result"},
                                             {"one.txt", "ones.txt"},
                                             {"three.txt", "two.txt"},
                                             {"four.txt", "three.txt"}}));
}

TEST(Tables, ColumnsStartWhereCellsStartThoughLongWordsRunOver) {
  // A few long words of the kind column run across the strip before the
  // caption column (and further); the captions still start at one x on most
  // rows.
  std::vector<Line> lines = BodyAbove();
  AddCells(lines, 100, {{"Name", 40}, {"Kind", 100}, {"Caption", 200}, {"Place", 300}});
  AddCells(lines, 112, {{"List1", 40}, {"list", 100}, {"files", 200}, {"window", 300}});
  AddCells(lines, 124, {{"(Controls.ListView)", 100}});
  AddCells(lines, 136, {{"Bar1", 40}, {"bar", 100}, {"progress", 200}, {"window", 300}});
  // Wider than a cell's text may be, beside a wrapped line of another cell.
  AddCells(lines, 148, {{"(SuiteControls.ProgressBarWithAVeryLongNameToo)", 100}, {"(top)", 300}});
  AddCells(lines, 160, {{"Text1", 40}, {"text box", 100}, {"folder", 200}, {"frame", 300}});
  AddCells(lines, 172, {{"Button1", 40}, {"button", 100}, {"more", 200}, {"frame", 300}});

  EXPECT_EQ(OnlyTableCells(lines, {}),
            (Grid{{"Name", "Kind", "Caption", "Place"},
                  {"List1", "list (Controls.ListView)", "files", "window"},
                  {"Bar1", "bar (SuiteControls.ProgressBarWithAVeryLongNameToo)", "progress",
                   "window (top)"},
                  {"Text1", "text box", "folder", "frame"},
                  {"Button1", "button", "more", "frame"}}));
}

TEST(Tables, CellsStartingRightAfterTheirNeighboursMarkAColumn) {
  // Tight columns: most names reach the start of the kind column, or run
  // over it, on the same line as a kind.
  std::vector<Line> lines = BodyAbove();
  AddCells(lines, 100, {{"Name", 40}, {"Kind", 95}, {"Place", 200}});
  AddCells(lines, 112, {{"ListViewOne", 40}, {"list", 95}, {"window", 200}});
  AddCells(lines, 124, {{"ProgressBar1", 40}, {"bar", 95}, {"window", 200}});
  AddCells(lines, 136, {{"PushButton4", 40}, {"push", 95}, {"window", 200}});
  AddCells(lines, 148, {{"PushButton1", 40}, {"push", 95}, {"frame", 200}});
  AddCells(lines, 160, {{"FrameNumber3", 40}, {"frame", 95}, {"window", 200}});

  EXPECT_EQ(OnlyTableCells(lines, {}), (Grid{{"Name", "Kind", "Place"},
                                             {"ListViewOne", "list", "window"},
                                             {"ProgressBar1", "bar", "window"},
                                             {"PushButton4", "push", "window"},
                                             {"PushButton1", "push", "frame"},
                                             {"FrameNumber3", "frame", "window"}}));
}

TEST(Tables, AShortCellFarFromAWideOneStartsARow) {
  // Line numbers and wide steps: the step lines are too wide for cells of
  // a table of short pieces, but set far from the number they read as one
  // cell, and its wrapped lines as wide as its first stay in it.
  std::vector<Shape> shapes;
  std::vector<Line> lines = BodyAndTitles(shapes, {{"Line", 40}, {"Step", 240}});
  AddCells(lines, 116, {{"100", 40}, {"If the list holds no items, stop here at once,", 240}});
  AddCells(lines, 128, {{"without any message and with no change at all.", 240}});
  AddCells(lines, 140, {{"102", 40}, {"Read the text of the box; if the folder it names", 240}});
  AddCells(lines, 152, {{"is missing, go to line 120 and show the report.", 240}});
  AddCells(lines, 164, {{"104", 40}, {"Set the window pointer to busy and go on at 106.", 240}});

  EXPECT_EQ(OnlyTableCells(lines, shapes),
            (Grid{{"Line", "Step"},
                  {"100",
                   "If the list holds no items, stop here at once, without "
                   "any message and with no change at all."},
                  {"102",
                   "Read the text of the box; if the folder it names is "
                   "missing, go to line 120 and show the report."},
                  {"104", "Set the window pointer to busy and go on at 106."}}));
}

TEST(Tables, TwoColumnsOfProseAreNoTable) {
  // With a gutter wide enough to find, and with one too narrow, where short
  // titles side by side read as a table row.
  for (float right_column : {300.f, 288.f}) {
    std::vector<Line> lines;
    for (int k = 0; k < 12; ++k) {
      float baseline = 100 + 12 * static_cast<float>(k);
      int line = k % 4;  // a title, then a paragraph ending in a short line
      std::string left = line == 0 ? "TITLE_A" : line == 3 ? "ends." : std::string(48, 'l');
      std::string right = line == 0 ? "TITLE_B" : line == 3 ? "done." : std::string(48, 'r');
      lines.push_back(MakeLine(left, 40, baseline));
      lines.push_back(MakeLine(right, right_column, baseline));
    }
    EXPECT_TRUE(ExtractTables(lines, kPage, {}).empty()) << right_column;
    EXPECT_EQ(lines.size(), 24u);
  }
}

TEST(Tables, ATableAcrossTwoColumnsIsFoundAndReadBetweenThem) {
  // Two columns of prose above and below a table set across both between
  // rules; the gap between two of its columns lies over the page's gutter.
  std::vector<Line> lines;
  std::vector<Shape> shapes;
  for (float baseline : {60.f, 72.f, 84.f, 96.f, 172.f, 184.f}) {
    std::string band = baseline < 100 ? "above " : "below ";
    lines.push_back(MakeLine(band + std::string(42, 'l'), 40, baseline));
    lines.push_back(MakeLine(band + std::string(42, 'r'), 300, baseline));
  }
  ASSERT_EQ(PageGutters(lines).size(), 1u);
  auto rule = [&](float y) { shapes.push_back({{40, y - 0.5f, 540, y + 0.5f}, true}); };
  rule(104);
  AddCells(lines, 116, {{"Adder", 40}, {"Part", 200}, {"Text of the new item", 360}});
  rule(120);
  AddCells(lines, 132, {{"File dialog, one file chosen", 40}, {"2.2", 200}, {"its path", 360}});
  AddCells(lines, 144, {{"Dropped on the list at once", 40}, {"2.4", 200}, {"the path", 360}});
  AddCells(lines, 156, {{"Found in a dropped folder", 40}, {"2.4", 200}, {"path cleaned", 360}});
  rule(160);

  std::vector<PageTable> tables = ExtractTables(lines, kPage, shapes);

  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(CellTexts(tables[0]), (Grid{{"Adder", "Part", "Text of the new item"},
                                        {"File dialog, one file chosen", "2.2", "its path"},
                                        {"Dropped on the list at once", "2.4", "the path"},
                                        {"Found in a dropped folder", "2.4", "path cleaned"}}));
  // Both columns above the table read before the columns below it.
  std::vector<std::string> order;
  for (const Line& l : OrderPageAround(lines, PlacedBoxes(tables, {})))
    order.push_back(l.Text().substr(0, 7));
  EXPECT_EQ(order, (std::vector<std::string>{"above l", "above l", "above l", "above l", "above r",
                                             "above r", "above r", "above r", "below l", "below l",
                                             "below r", "below r"}));
}

TEST(Tables, AJustifiedParagraphCutAtItsWideSpacesIsNoTable) {
  // Words stretched apart to fill the column (a long unbreakable name on
  // the next line), every line but the last from edge to edge.
  std::vector<Line> lines = BodyAbove();
  AddCells(lines, 100, {{"The", 40}, {"module", 120}, {"was", 240}, {"not", 360}, {"usable", 490}});
  AddCells(lines, 112, {{"since", 40}, {"it", 160}, {"could", 280}, {"not", 400}, {"start", 495}});
  AddCells(lines, 124, {{"process.setUncaughtExceptionCallback()", 40}, {"had", 250}});
  std::vector<Line> before = lines;

  EXPECT_TRUE(ExtractTables(lines, kPage, {}).empty());
  EXPECT_EQ(Texts(lines), Texts(before));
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

// A printed contents: chapter entries without leaders (the page number set
// far right) above and below section entries with leaders. None of it is a
// table, with or without the chapter entries' own rows.
TEST(Tables, APrintedContentsIsNoTable) {
  std::vector<Line> lines = BodyAbove();
  AddCells(lines, 100, {{"1", 40}, {"Definitions", 60}, {"2", 500}});
  AddCells(lines, 118, {{"2", 40}, {"Related work", 60}, {"3", 500}});
  AddCells(lines, 136, {{"3", 40}, {"Tricks and tips", 60}, {"4", 500}});
  AddCells(lines, 148, {{"3.1", 60}, {"Incremental updates . . . . . . . .", 90}, {"4", 500}});
  AddCells(lines, 160, {{"3.2", 60}, {"Changing the seed . . . . . . . . .", 90}, {"5", 500}});
  AddCells(lines, 178, {{"4", 40}, {"Fast software", 60}, {"7", 500}});
  std::vector<Line> before = lines;
  EXPECT_TRUE(ExtractTables(lines, kPage, {}).empty());
  EXPECT_EQ(Texts(lines), Texts(before));
}

// Rows ending in small numbers far from any contents entry stay a table.
TEST(Tables, NumbersInTheLastColumnAloneDoNotMakeContents) {
  std::vector<Line> lines = BodyAbove();
  AddCells(lines, 100, {{"Item", 44}, {"Shelf", 300}, {"Count", 500}});
  AddCells(lines, 112, {{"Carrots", 44}, {"North", 300}, {"2", 500}});
  AddCells(lines, 124, {{"Beans", 44}, {"South", 300}, {"14", 500}});
  EXPECT_EQ(
      OnlyTableCells(lines, {}),
      (Grid{{"Item", "Shelf", "Count"}, {"Carrots", "North", "2"}, {"Beans", "South", "14"}}));
}

// A line at x0 whose text ends flush with the body's right edge (x 520).
Line FlushRight(const char* text, float baseline) {
  return MakeLine(text, 520 - 5.0f * static_cast<float>(std::string(text).size()), baseline);
}

// Reference entries: a name, its category flush right, a description
// indented below; the category repeats or the description is indented.
// Prices flush right, each different, beside names set in from the margin
// (rows across the whole width read as prose), are a table.
TEST(Tables, DefinitionHeadersWithCategoriesFlushRightAreNoTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> entries;  // name, category
    const char* description;                                   // under the second
    float x;                                                   // where names start
    float indent;                                              // of the description
    bool table;
  };
  for (const Case& c : std::vector<Case>{
           {"repeated category",
            {{"struct hash_ctx", "[Context]"},
             {"DIGEST_SIZE", "[Constant]"},
             {"BLOCK", "[Constant]"}},
            "The size of a digest.",
            40,
            0,
            false},
           {"description indented",
            {{"struct hash_ctx", "[Context]"}, {"DIGEST_SIZE", "[Constant]"}},
            "The size of a digest.",
            40,
            20,
            false},
           {"prices",
            {{"Carrots", "2.50"}, {"Beans", "1.75"}, {"Leeks", "3.10"}},
            nullptr,
            60,
            0,
            true},
       }) {
    std::vector<Line> lines = BodyAbove();
    float baseline = 100;
    for (size_t k = 0; k < c.entries.size(); ++k) {
      lines.push_back(MakeLine(c.entries[k].first, c.x, baseline));
      lines.push_back(FlushRight(c.entries[k].second, baseline));
      baseline += 12;
      if (k == 1 && c.description) {
        lines.push_back(MakeLine(c.description, c.x + c.indent, baseline));
        baseline += 12;
      }
    }
    size_t count = lines.size();
    EXPECT_EQ(ExtractTables(lines, kPage, {}).size(), c.table ? 1u : 0u) << c.name;
    EXPECT_EQ(lines.size(), c.table ? 2u : count) << c.name;
  }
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
