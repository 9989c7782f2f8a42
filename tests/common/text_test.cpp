#include "common/text.h"

#include <gtest/gtest.h>

#include "common/runtime_error.h"
#include "common/wildcard.h"

namespace qv {
namespace {

TEST(BooleanText, AcceptsStoredWordsAndNumbers) {
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"FALSE", false}, {"true", true}, {"fAlSe", false}, {"1", true},
      {"0", false},   {"-1", true},     {"2.5", true},  {" 0 ", false},   {"1e3", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseBooleanText(text), expected) << text;
}

TEST(BooleanText, OtherTextsAreATypeMismatch) {
  for (const char* text : {"", "yes", "Tru", "1x", "on", "nan", "inf", "0x0", "1 2"}) {
    try {
      ParseBooleanText(text);
      FAIL() << text;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.description(), "Type mismatch");
    }
  }
}

TEST(Wildcard, MatchesWithoutRegardToCase) {
  EXPECT_TRUE(MatchesWildcard("B.PDF", "*.pdf"));
  EXPECT_TRUE(MatchesWildcard("a.pdf", "*.PDF"));
  EXPECT_FALSE(MatchesWildcard("a.pdf.txt", "*.pdf"));
  EXPECT_TRUE(MatchesWildcard("doc", "*.*"));
  EXPECT_TRUE(MatchesWildcard("a1.pdf", "a?.pdf"));
  EXPECT_FALSE(MatchesWildcard("a12.pdf", "a?.pdf"));
}

TEST(Split, KeepsEmptyParts) {
  EXPECT_EQ(Split("a||b", "|"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Split("", "|"), (std::vector<std::string>{""}));
  EXPECT_EQ(CharacterCount("é€x"), 3u);
}

}  // namespace
}  // namespace qv
