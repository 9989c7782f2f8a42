#include "reader/page_data.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

Line SpansOf(std::vector<std::pair<std::string, float>> runs) {
  Line l;
  for (auto& [text, size] : runs) {
    Span s;
    s.text = text;
    s.size = size;
    l.spans.push_back(s);
  }
  return l;
}

TEST(LineDominantSize, MostCharactersWinAndTheSmallestOfEquals) {
  struct Case {
    const char* what;
    Line line;
    float size;
  } cases[] = {
      {"no spans", SpansOf({}), 0},
      {"empty spans only", SpansOf({{"", 12}}), 0},
      {"one size", SpansOf({{"text", 10}}), 10},
      {"the size of most characters", SpansOf({{"1", 7}, {"body text", 10}, {"2", 7}}), 10},
      {"characters add up over split spans",
       SpansOf({{"aaa", 12}, {"bbbbbbb", 10}, {"ccc", 12}, {"ddd", 12}}), 12},
      {"equal counts take the smaller", SpansOf({{"abcd", 12}, {"efgh", 9}}), 9},
      {"sizes within a twentieth of a point are one",
       SpansOf({{"ab", 10.04f}, {"cd", 9.96f}, {"efg", 11}}), 10},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.line.DominantSize(), c.size) << c.what;
}

}  // namespace
}  // namespace pdf
