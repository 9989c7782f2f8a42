#include "numbered_listings.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;
using testing::Texts;

struct NumberedLine {
  const char* number;
  const char* code;  // "" for a blank numbered line
  float indent = 0;
};

// Numbers flush right at x 50, code from x 60 plus its indent, a line every
// `step` from baseline 100, below a line of prose.
std::vector<Line> Listing(const std::vector<NumberedLine>& rows, std::uint8_t flags = 0,
                          float step = 12) {
  std::vector<Line> lines = {MakeLine("Sample code is given below.", 40, 80)};
  float baseline = 100;
  for (const NumberedLine& r : rows) {
    Line number = MakeLine(r.number, 50, baseline, 10, flags);
    float width = number.box.Width();
    number.box.x0 -= width;
    number.box.x1 -= width;
    lines.push_back(number);
    if (*r.code) lines.push_back(MakeLine(r.code, 60 + r.indent, baseline, 10, flags));
    baseline += step;
  }
  return lines;
}

TEST(NumberedListings, CodeIsKeptLineByLineWithoutItsNumbers) {
  std::vector<Line> lines = Listing({{"9", "int f(int x) {"},
                                     {"10", "y = x * 2;", 20},
                                     {"11", ""},
                                     {"12", "return y;", 20},
                                     {"13", "}"}});
  std::vector<PageListing> listings = ExtractNumberedListings(lines);
  ASSERT_EQ(listings.size(), 1u);
  EXPECT_EQ(Texts(listings[0].lines),
            (std::vector<std::string>{"int f(int x) {", "y = x * 2;", "return y;", "}"}));
  EXPECT_EQ(listings[0].lines[1].box.x0, 80);
  EXPECT_LT(listings[0].box.x0, 50);
  EXPECT_EQ(Texts(lines), std::vector<std::string>{"Sample code is given below."});
}

TEST(NumberedListings, OtherNumberedLinesStay) {
  struct Case {
    const char* name;
    std::vector<NumberedLine> rows;
    std::uint8_t flags = 0;
    float step = 12;
  };
  const std::vector<NumberedLine> code = {{"1", "a = 1;"}, {"2", "b = 2;"}, {"3", "c = a;"}};
  for (const Case& c : std::vector<Case>{
           {"rows of a table", {{"1", "Carrots"}, {"2", "Beans"}, {"3", "Leeks"}}},
           {"not consecutive", {{"1", "a = 1;"}, {"2", "b = 2;"}, {"4", "c = a;"}}},
           {"two only", {{"1", "a = 1;"}, {"2", "b = 2;"}}},
           {"code font: the code pass keeps it whole", code, kMonospace},
           {"lines apart", code, 0, 40},
       }) {
    std::vector<Line> lines = Listing(c.rows, c.flags, c.step);
    size_t count = lines.size();
    EXPECT_TRUE(ExtractNumberedListings(lines).empty()) << c.name;
    EXPECT_EQ(lines.size(), count) << c.name;
  }
}

}  // namespace
}  // namespace pdf
