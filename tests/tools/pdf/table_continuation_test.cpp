#include "table_continuation.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"
#include "table_cells.h"

namespace pdf {
namespace {

using testing::CellTexts;
using testing::Grid;
using testing::MakeLine;

// A table of `cells` on `page`: rows 12 points apart from `top`, columns
// `width` apart from `left`.
PageTable MakeTable(const Grid& cells, float top, int page, float left = 40, float width = 160) {
  PageTable t;
  t.box = {left, top, left + width * static_cast<float>(cells.front().size()),
           top + 12 * static_cast<float>(cells.size())};
  float baseline = top + 10;
  for (const auto& row : cells) {
    auto& out = t.rows.emplace_back();
    float x = left;
    for (const std::string& text : row) {
      out.emplace_back();
      if (!text.empty()) out.back().push_back(MakeLine(text, x, baseline, 10, 0, page));
      x += width;
    }
    baseline += 12;
  }
  return t;
}

// Pages holding the tables found on them, page by page.
std::vector<PageLayout> Tables(std::vector<std::vector<PageTable>> tables) {
  std::vector<PageLayout> layouts(tables.size());
  for (size_t p = 0; p < tables.size(); ++p) layouts[p].tables = std::move(tables[p]);
  return layouts;
}

Page PageWith(int index, std::vector<Line> lines) {
  Page p;
  p.index = index;
  p.lines = std::move(lines);
  return p;
}

TEST(TableContinuation, ATableGoingOnOverleafJoinsTheOneItEnds) {
  const Grid first = {{"Key", "Value", "Note"}, {"a", "one", "x"}, {"b", "two", "y"}};
  const std::string body(80, 'w');
  struct Case {
    const char* name;
    Grid second;             // the part at the top of the next page
    bool cut;                // the page cut the first part's last row
    bool text_above_second;  // a paragraph opens the next page
    bool text_below_first;   // a paragraph closes the first page
    Grid want;               // the first table afterwards
  };
  const Grid joined = {
      {"Key", "Value", "Note"}, {"a", "one", "x"}, {"b", "two", "y"}, {"c", "three", "z"}};
  const Grid cut_row = {
      {"Key", "Value", "Note"}, {"a", "one", "x"}, {"b", "two more", "y y"}, {"c", "three", "z"}};
  const std::vector<Case> cases = {
      {"header repeated",
       {{"Key", "Value", "Note"}, {"c", "three", "z"}},
       false,
       false,
       false,
       joined},
      {"no header", {{"c", "three", "z"}}, false, false, false, joined},
      {"a row cut by the page",
       {{"Key", "Value", "Note"}, {"", "more", "y"}, {"c", "three", "z"}},
       true,
       false,
       false,
       cut_row},
      {"a header split into other cells",
       {{"Key Value", "", "Note"}, {"c", "three", "z"}},
       false,
       false,
       false,
       joined},
      {"text opening the next page", {{"c", "three", "z"}}, false, true, false, first},
      {"text closing the first page", {{"c", "three", "z"}}, false, false, true, first},
      {"columns that do not line up", {{"c", "three"}, {"d", "four"}}, false, false, false, first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PageLayout> layouts =
        Tables({{MakeTable(first, 600, 0)}, {MakeTable(c.second, 60, 1)}});
    layouts[0].tables[0].open_bottom = c.cut;
    std::vector<Line> first_page = {MakeLine(body, 40, 580)};
    if (c.text_below_first) first_page.push_back(MakeLine(body, 40, 660, 10, 0, 0));
    std::vector<Line> second_page = {MakeLine(body, 40, 120, 10, 0, 1)};
    if (c.text_above_second) second_page.push_back(MakeLine(body, 40, 50, 10, 0, 1));
    std::vector<Page> pages = {PageWith(0, first_page), PageWith(1, second_page)};

    JoinContinuedTables(layouts, pages);

    EXPECT_EQ(CellTexts(layouts[0].tables[0]), c.want);
    EXPECT_EQ(layouts[1].tables.size(), c.want == first ? 1u : 0u);
  }
}

TEST(TableContinuation, ATableClosingATextColumnGoesOnAtTheTopOfTheNext) {
  // Two text columns, 40-280 and 320-560: the table ends the left one and
  // goes on above the right one's text; the part on the right, higher on
  // the page, comes first.
  std::vector<PageLayout> layouts =
      Tables({{MakeTable({{"Key", "Value"}, {"b", "two"}}, 40, 0, 320, 120),
               MakeTable({{"Key", "Value"}, {"a", "one"}}, 600, 0, 40, 120)}});
  const std::string half(48, 'w');
  std::vector<Page> pages = {PageWith(0, {MakeLine(half, 40, 580), MakeLine(half, 320, 80)})};

  JoinContinuedTables(layouts, pages);

  ASSERT_EQ(layouts[0].tables.size(), 1u);
  EXPECT_EQ(CellTexts(layouts[0].tables[0]), (Grid{{"Key", "Value"}, {"a", "one"}, {"b", "two"}}));
}

TEST(TableContinuation, ATableTakesOneContinuationAndNoRowIsLost) {
  // Three text columns, 40-200, 220-380 and 400-560: a table ends the first;
  // tables open the second and the third, both with text below them, and
  // both line up with the first. The nearer one continues it.
  std::vector<PageLayout> layouts = Tables(
      {{MakeTable({{"c", "three"}}, 40, 0, 400, 80), MakeTable({{"b", "two"}}, 40, 0, 220, 80),
        MakeTable({{"Key", "Value"}, {"a", "one"}}, 600, 0, 40, 80)}});
  const std::string third(32, 'w');
  std::vector<Page> pages = {
      PageWith(0, {MakeLine(third, 40, 580), MakeLine(third, 220, 80), MakeLine(third, 400, 80)})};

  JoinContinuedTables(layouts, pages);

  ASSERT_EQ(layouts[0].tables.size(), 2u);
  EXPECT_EQ(CellTexts(layouts[0].tables[0]), (Grid{{"c", "three"}}));
  EXPECT_EQ(CellTexts(layouts[0].tables[1]), (Grid{{"Key", "Value"}, {"a", "one"}, {"b", "two"}}));
}

TEST(TableContinuation, MergedCellsMoveWithTheirRows) {
  std::vector<PageLayout> layouts =
      Tables({{MakeTable({{"Key", "Value"}, {"a", "one"}}, 600, 0)},
              {MakeTable({{"Key", "Value"}, {"b", "two"}, {"wide", ""}}, 60, 1)}});
  layouts[1].tables[0].merged = {{2, 0, 1, 2}};
  std::vector<Page> pages = {PageWith(0, {MakeLine(std::string(64, 'w'), 40, 580)}),
                             PageWith(1, {MakeLine(std::string(64, 'w'), 40, 120, 10, 0, 1)})};

  JoinContinuedTables(layouts, pages);

  ASSERT_EQ(layouts[0].tables[0].rows.size(), 4u);
  EXPECT_EQ(layouts[0].tables[0].merged, (std::vector<MergedCell>{{3, 0, 1, 2}}));
}

}  // namespace
}  // namespace pdf
