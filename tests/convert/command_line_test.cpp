/*
 * Tests that QuoteArgument wraps an argument in double quotes, escaping each quote and any
 * backslashes before it, and that SplitCommandLine splits a line by the Windows command-line
 * rules. The last test joins quoted arguments with spaces and checks that splitting gives the same
 * list back.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QuoteArgument, PathsWithoutQuotesAreSimplyWrapped) {
  EXPECT_EQ(QuoteArgument(R"(C:\In\My Book.pdf)"), R"("C:\In\My Book.pdf")");
  EXPECT_EQ(QuoteArgument("/home/ann/My Book.pdf"), R"("/home/ann/My Book.pdf")");
  EXPECT_EQ(QuoteArgument(""), R"("")");
}

TEST(QuoteArgument, EscapesQuotesAndTheBackslashesBeforeThem) {
  EXPECT_EQ(QuoteArgument(R"(/in/say "hi".pdf)"), R"("/in/say \"hi\".pdf")");
  // In a\"b the single backslash stands before a quote, so it doubles to two, and the quote then
  // gets its own backslash: a\\\"b.
  EXPECT_EQ(QuoteArgument(R"(a\"b)"), R"("a\\\"b")");
  // A trailing backslash is doubled so that it cannot escape the closing quote.
  EXPECT_EQ(QuoteArgument(R"(ends in\)"), R"("ends in\\")");
}

TEST(SplitCommandLine, FollowsTheWindowsRules) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  };
  // Backslashes count only before a quote: two before a quote give one and let the quote open or
  // close quoting. Inside quotes, a doubled quote gives one literal quote. Runs of spaces and tabs
  // separate arguments, and an empty line gives no arguments.
  const Case cases[] = {
      {R"("C:\Tmp\DocToEpub.exe" "My Book.doc" "C:\In\My Book.epub")",
       {R"(C:\Tmp\DocToEpub.exe)", "My Book.doc", R"(C:\In\My Book.epub)"}},
      {R"("/t/pdf" --src="/in/My Book.pdf" --mode=1 --dest="My Book.doc")",
       {"/t/pdf", "--src=/in/My Book.pdf", "--mode=1", "--dest=My Book.doc"}},
      {"  a\t\tb  ", {"a", "b"}},
      {R"(a\\b "c\\" d)", {R"(a\\b)", R"(c\)", "d"}},
      {R"(a\"b "c\"d")", {R"(a"b)", R"(c"d)"}},
      {R"("" x)", {"", "x"}},
      {R"("say ""hi""")", {R"(say "hi")"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(SplitCommandLine, GivesBackEveryQuotedArgumentWhole) {
  // The list covers embedded quotes, a trailing backslash, backslashes before a quote, a tab with
  // double spaces, and an empty argument.
  const std::vector<std::string> arguments = {
      "/tmp/quillvane-1000/doctopdf-3rdparty.exe",
      R"(--src=/in/a "quoted" name.pdf)",
      R"(/in/trailing\)",
      R"(/in/odd\\" "-x" \name)",
      "tab\tand  spaces",
      "",
  };
  std::string line;
  // The space after the last argument must not add an argument; the empty string survives only
  // because it is quoted as "".
  for (const std::string& argument : arguments) line += QuoteArgument(argument) + " ";
  EXPECT_EQ(SplitCommandLine(line), arguments);
}

}  // namespace
}  // namespace qv
