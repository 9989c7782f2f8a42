#include "hyphenation_habit.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

TextBlock Block(std::vector<std::string> lines, BlockKind kind = BlockKind::kParagraph) {
  TextBlock b;
  b.kind = kind;
  float baseline = 100;
  for (const std::string& text : lines) b.lines.push_back(MakeLine(text, 40, baseline += 12));
  return b;
}

TEST(HyphenationHabit, TheLineEndsTheVocabularySettlesVote) {
  // "example" written whole elsewhere: "exam-" + "ple" is a hyphenated
  // word; "well-known" written with its hyphen: "well-" + "known" is not.
  const TextBlock joins = Block({"a short exam-", "ple of it"});
  const TextBlock keeps = Block({"a well-", "known fact"});
  const TextBlock unknown = Block({"a non-", "writable thing"});
  const TextBlock words = Block({"this example is well-known"});
  struct Case {
    const char* name;
    std::vector<TextBlock> blocks;
    bool hyphenates;
  } cases[] = {
      {"a join", {joins, words}, true},
      {"a kept hyphen", {keeps, words}, false},
      {"as many joins as kept hyphens", {joins, keeps, words}, false},
      {"two joins outvote a kept hyphen", {joins, joins, keeps, words}, true},
      {"no evidence", {unknown, words}, false},
      {"code does not vote",
       {Block({"a short exam-", "ple of it"}, BlockKind::kCode), words},
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LearnHyphenationHabit(c.blocks).hyphenates, c.hyphenates) << c.name;
  }
}

TEST(HyphenationHabit, TheVocabularyHoldsTheWordsOfEveryBlock) {
  HyphenationHabit habit =
      LearnHyphenationHabit({Block({"first words"}), Block({"int main"}, BlockKind::kCode)});
  EXPECT_TRUE(habit.vocabulary.Has("words"));
  EXPECT_TRUE(habit.vocabulary.Has("main"));
}

}  // namespace
}  // namespace pdf
