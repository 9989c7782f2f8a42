/*
 * Tests ParseArguments: the one accepted command line has --src, --mode=1 and --dest in any order,
 * and any other one yields no arguments and an error holding a stated reason.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

TEST(CommandLine, TheProgramsOwnCommandLine) {
  // Values keep their spaces and backslashes exactly as given after the '='.
  ParsedArguments p = ParseArguments({"--src=C:\\In\\a b.pdf", "--mode=1", "--dest=a b.doc"});
  ASSERT_TRUE(p.arguments);
  EXPECT_EQ(p.arguments->source, "C:\\In\\a b.pdf");
  EXPECT_EQ(p.arguments->destination, "a b.doc");
  EXPECT_TRUE(ParseArguments({"--dest=x.doc", "--src=x.pdf", "--mode=1"}).arguments);
}

TEST(CommandLine, EverythingElseIsRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "missing --src"},
      {{"--src=a.pdf", "--mode=1"}, "missing --dest"},
      {{"--src=a.pdf", "--dest=a.doc"}, "missing --mode"},
      {{"--src=a.pdf", "--mode=2", "--dest=a.doc"}, "--mode=2 is not supported"},
      {{"--src=a.pdf", "--mode=1", "--dest=a.doc", "--fast"}, "unknown argument \"--fast\""},
      {{"--src=a.pdf", "--src=b.pdf", "--mode=1", "--dest=a.doc"}, "--src is given twice"},
      {{"--src=", "--mode=1", "--dest=a.doc"}, "missing --src"},
  };
  // Reasons are matched as substrings of the error; an empty --src counts as missing.
  for (const Case& c : cases) {
    ParsedArguments p = ParseArguments(c.args);
    EXPECT_FALSE(p.arguments);
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
  }
}

}  // namespace
}  // namespace pdf
