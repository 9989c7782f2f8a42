#include "section_numbers.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

TEST(SectionNumbers, ParsedWhereATitleFollows) {
  struct Case {
    const char* text;
    std::vector<int> parts;  // empty: no section number
    bool appendix;
  } cases[] = {
      {"2.1.3 Options", {2, 1, 3}, false},
      {"4. Results", {4}, false},
      {"1 The groupmems command", {1}, false},
      {"A.2 Sources", {1, 2}, true},
      {"Appendix B Configuration files", {2}, true},
      {"A note on sources", {}, false},  // a capital opening a sentence
      {"2.5 3.4 1.2", {}, false},        // figures in a row
      {"2024 Annual meeting", {}, false},
      {"Options", {}, false},
  };
  for (const Case& c : cases) {
    std::optional<SectionNumber> n = ParseSectionNumber(c.text);
    ASSERT_EQ(n.has_value(), !c.parts.empty()) << c.text;
    if (!n) continue;
    EXPECT_EQ(n->parts, c.parts) << c.text;
    EXPECT_EQ(n->appendix, c.appendix) << c.text;
  }
}

TEST(SectionNumbers, OnlyNumbersThatCountUpAreKept) {
  std::vector<std::optional<SectionNumber>> numbers;
  for (const char* text :
       {"3 Stray", "1 Intro", "1.1 Scope", "1.2 Terms", "7 Bold figure", "2 Use", "2.1 Start",
        "2.1.1 Detail", "2.3 Missed one", "3 End", "Appendix A Tables", "A.1 Units", "12 Late"})
    numbers.push_back(ParseSectionNumber(text));
  numbers.insert(numbers.begin() + 2, std::nullopt);  // a block without a number
  std::vector<bool> want = {false, true, false, true, true, false, true,
                            true,  true, true,  true, true, true,  false};
  EXPECT_EQ(CountingUp(numbers), want);
}

TEST(SectionNumbers, TheSectionsOutcountAPrintedContentsAndAStrayList) {
  std::vector<std::optional<SectionNumber>> numbers;
  for (const char* text : {"1 Intro 2", "2 Use 5", "1 Intro", "1.1 Scope", "1. Install it",
                           "2. Run it", "1.2 Terms", "2 Use", "2.1 Start"})
    numbers.push_back(ParseSectionNumber(text));
  std::vector<bool> want = {false, false, true, true, false, false, true, true, true};
  EXPECT_EQ(CountingUp(numbers), want);
}

}  // namespace
}  // namespace pdf
