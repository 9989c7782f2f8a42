/*
 * Checks the two numeral formatters against one table: roman numerals exist for 1 to 3999, letter
 * numerals for 1 to 780, and anything outside, including zero, negatives and very large values,
 * gives an empty string; the second argument asks for capitals.
 */
#include "numerals.h"

#include <gtest/gtest.h>

namespace doc {
namespace {

TEST(Numerals, RomanAndLettersWithinTheirRangeEmptyBeyond) {
  struct Case {
    long long number;
    const char* roman;
    const char* letters;
  } cases[] = {
      {1, "i", "a"},
      {4, "iv", "d"},
      {26, "xxvi", "z"},
      {28, "xxviii", "bb"},
      {780, "dcclxxx", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"},
      {781, "dcclxxxi", ""},
      {1994, "mcmxciv", ""},
      {3999, "mmmcmxcix", ""},
      {4000, "", ""},
      {0, "", ""},
      {-5, "", ""},
      {1000000000, "", ""},
      {9000000000000LL, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(RomanNumeral(c.number, false), c.roman);
    EXPECT_EQ(LetterNumeral(c.number, false), c.letters);
  }
  EXPECT_EQ(RomanNumeral(1994, true), "MCMXCIV");
  EXPECT_EQ(LetterNumeral(28, true), "BB");
}

}  // namespace
}  // namespace doc
