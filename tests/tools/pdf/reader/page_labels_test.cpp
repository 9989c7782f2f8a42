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

}  // namespace
}  // namespace pdf
