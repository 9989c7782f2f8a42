#include "reader/page_labels.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

TEST(PageLabels, Styles) {
  EXPECT_EQ(FormatPageLabel('r', "", 4), "iv");
  EXPECT_EQ(FormatPageLabel('R', "", 1994), "MCMXCIV");
  EXPECT_EQ(FormatPageLabel('D', "A-", 3), "A-3");
  EXPECT_EQ(FormatPageLabel('a', "", 28), "bb");
  EXPECT_EQ(FormatPageLabel(0, "Cover", 1), "Cover");
}

TEST(PageLabels, NumbersPastTheirNumeralsShowInDigits) {
  EXPECT_EQ(FormatPageLabel('A', "", 1000000000), "1000000000");
  EXPECT_EQ(FormatPageLabel('r', "p. ", 4000), "p. 4000");
  EXPECT_EQ(FormatPageLabel('R', "", 2147483647LL + 19), "2147483666");
  EXPECT_EQ(FormatPageLabel('a', "", 0), "");
}

}  // namespace
}  // namespace pdf
