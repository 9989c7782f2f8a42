/*
 * Tests the Qt platform services. DisplayLineBreaks turns "\r\n" and a lone "\r" into "\n",
 * StandardRandom gives the same draws in [0, 1) for the same seed, and ProcessEnvironment returns
 * no value for an unset variable.
 */
#include "platform/qt/qt_services.h"

#include <gtest/gtest.h>

#include "platform/qt/qt_message_boxes.h"

namespace qv {
namespace {

TEST(DisplayLineBreaks, CarriageReturnsBreakLinesForQt) {
  EXPECT_EQ(DisplayLineBreaks("Type mismatch\r\nin Form1 at line 138\r\rPlease email"),
            "Type mismatch\nin Form1 at line 138\n\nPlease email");
  // "\n\r" is not a pair, so it gives two breaks.
  EXPECT_EQ(DisplayLineBreaks("a\n\rb\r"), "a\n\nb\n");
  EXPECT_EQ(DisplayLineBreaks(""), "");
}

TEST(StandardRandom, TheSameSeedGivesTheSameDrawsInTheUnitRange) {
  StandardRandom first;
  StandardRandom second;
  first.seed(45296.5);
  second.seed(45296.5);
  for (int i = 0; i < 1000; ++i) {
    const double draw = first.next();
    EXPECT_EQ(draw, second.next());
    EXPECT_GE(draw, 0.0);
    EXPECT_LT(draw, 1.0);
  }
  second.seed(45297.5);
  EXPECT_NE(first.next(), second.next());
}

TEST(ProcessEnvironment, ReadsVariablesAndTellsAMissingOne) {
  ::setenv("QV_TEST_VARIABLE", "/tmp/x", 1);
  ::unsetenv("QV_TEST_MISSING");
  ProcessEnvironment environment;
  EXPECT_EQ(environment.get("QV_TEST_VARIABLE"), "/tmp/x");
  EXPECT_EQ(environment.get("QV_TEST_MISSING"), std::nullopt);
}

}  // namespace
}  // namespace qv
