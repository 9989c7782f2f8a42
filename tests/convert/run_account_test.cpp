/*
 * Tests RunAccount's done message, which is "Done." when every file converted, and otherwise adds
 * \r-separated lines with the failure count and the failed names.
 */
#include "convert/run_account.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(RunAccount, EveryFileConvertedIsExactlyDone) {
  RunAccount account;
  account.add("a.pdf", true);
  account.add("b.pdf", true);
  EXPECT_EQ(account.doneMessage(), "Done.");
}

TEST(RunAccount, NamesTheFirstTenThenCountsTheRest) {
  RunAccount account;
  // Files f1 to f13 fail and f14 succeeds; the first ten failures are named and the other three
  // are counted as "and 3 more".
  for (int i = 1; i <= 14; ++i) account.add(std::to_string(i).insert(0, 1, 'f') + ".pdf", i == 14);
  EXPECT_EQ(account.doneMessage(),
            "Done.\r\r13 of 14 files were not converted:\rf1.pdf\rf2.pdf\rf3.pdf\rf4.pdf\rf5.pdf"
            "\rf6.pdf\rf7.pdf\rf8.pdf\rf9.pdf\rf10.pdf\rand 3 more");
}

}  // namespace
}  // namespace qv
