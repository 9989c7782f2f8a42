// Small text rules of the passes: list markers, hyphenation, contents
// entries.
#include <gtest/gtest.h>

#include "hyphenation.h"
#include "lists.h"
#include "printed_contents.h"
#include "reader/line_maker.h"

namespace pdf {
namespace {

TEST(ListMarkers, BulletsAndEnumerators) {
  struct Case {
    const char* text;
    const char* marker;
  } cases[] = {{"• item", "•"},        {"– dash item", "–"},   {"* star", "*"},
               {"1. first", "1."},     {"12) twelfth", "12)"}, {"a) letter", "a)"},
               {"(iv) roman", "(iv)"}, {"iv. roman", "iv."},   {"1999 was a year", ""},
               {"2.5 litres", ""},     {"Word first", ""},     {"  · middle dot", "·"},
               {"\t- tab first", "-"}, {"▪ square", "▪"},      {"A. capital", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(SplitListMarker(c.text).marker, c.marker) << c.text;
    EXPECT_EQ(StartsWithListMarker(c.text), *c.marker != '\0') << c.text;
  }
  EXPECT_EQ(SplitListMarker("(b)  second").rest, "second");
  EXPECT_FALSE(StartsWithListMarker("• "));
}

TEST(Hyphenation, TheDocumentsOwnVocabularyDecides) {
  Vocabulary vocab;
  vocab.AddLine("an example of a well-known word and a co-operative at the line's end exam-");
  vocab.AddLine("ple, a name in camel case: LastFolderDot");
  vocab.AddLine("a user may find numeric values controllable, as any reference is specific");
  struct Case {
    const char* left;
    const char* right;
    bool hyphenates;
    bool joins;
  } cases[] = {
      {"exam", "ple", false, true},    // "example" occurs
      {"well", "known", true, false},  // "well-known" occurs
      {"co", "operative", true, false},
      {"non", "English", true, false},    // a capital after the break
      {"Last", "FolderDot", true, true},  // ...but the name occurs whole
      {"LastFolder", "Dot", false, true},
      {"super", "fluous", true, true},  // unknown: the document's habit
      {"super", "fluous", false, false},
      // Compounds the author wrote keep their hyphen in a hyphenating
      // document too.
      {"user", "controllable", true, false},  // two words of the document
      {"non", "numeric", true, false},        // a prefix that stands apart
      {"DBMS", "specific", true, false},      // an abbreviation in capitals
      {"call-by", "reference", true, false},  // a compound already
      {"exam", "numeric", true, true},        // "exam" only ever cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinsAcrossHyphen(c.left, c.right, vocab, c.hyphenates), c.joins)
        << c.left << c.right;
  }
  EXPECT_FALSE(vocab.Has("exam"));  // cut at the line end: not a word of its own
  EXPECT_FALSE(vocab.Has("ple"));   // nor is its rest at the next line's start
}

TEST(Hyphenation, AWordBrokenWithoutAHyphenInANarrowCell) {
  Vocabulary vocab;
  vocab.AddLine("the prose calls CleanBackslashes and SaveButton_Click with a list view");
  struct Case {
    const char* line;
    const char* next;
    bool joins;
  } cases[] = {
      {"CleanBackslashe", "s(folder + name)", true},
      {"SaveButton_Clic", "k (at every press)", true},
      {"list", "view", false},                // "list" is a word of its own
      {"calls CleanBackslashe", "s", false},  // not a line of one word
      {"Clean", "water", false},              // no word the document writes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinsWithoutHyphen(c.line, c.next, vocab), c.joins) << c.line << "|" << c.next;
  }
}

TEST(Hyphenation, WordsAroundTheBreak) {
  EXPECT_EQ(WordBeforeHyphen("the exam-"), "exam");
  EXPECT_EQ(WordBeforeHyphen("is call-by-"), "call-by");
  EXPECT_EQ(WordBeforeHyphen("an option --"), "");
  EXPECT_EQ(WordBeforeHyphen("a dash -"), "");
  EXPECT_EQ(WordBeforeHyphen("no hyphen"), "");
  EXPECT_EQ(FirstWord("ple, and more"), "ple");
}

TEST(PrintedContents, EntriesWithLeadersAndPageNumbers) {
  EXPECT_TRUE(IsContentsLine("2.1 ASN.1 syntax. . . . . . . . . . . 2"));
  EXPECT_TRUE(IsContentsLine("Preface .......... xiv"));
  EXPECT_TRUE(IsContentsLine("Index.... 9"));
  EXPECT_FALSE(IsContentsLine("Wait... 3 more"));
  EXPECT_FALSE(IsContentsLine("Chapter 3"));
}

TextBlock Block(BlockKind kind, std::initializer_list<const char*> texts) {
  TextBlock b;
  b.kind = kind;
  float baseline = 100;
  for (const char* t : texts) b.lines.push_back(testing::MakeLine(t, 40, baseline += 12));
  return b;
}

// The contents' title and its entries go, those without leaders too; text
// before and after stays, a line ending in a number among it as well.
TEST(PrintedContents, DropsEntriesWithAndWithoutLeaders) {
  std::vector<TextBlock> blocks = {
      Block(BlockKind::kHeading, {"Annual report 2010"}),
      Block(BlockKind::kHeading, {"Contents"}),
      Block(BlockKind::kHeading, {"1 Definitions 2"}),
      Block(BlockKind::kParagraph, {"1.1 Terms . . . . . . 2", "1.2 Signs . . . . . . 3"}),
      Block(BlockKind::kHeading, {"2 Related work 4"}),
      Block(BlockKind::kHeading, {"3 Methods iv"}),
      Block(BlockKind::kParagraph, {"3.1 Setup . . . . . . 5", "3.2 Runs . . . . . . 6"}),
      Block(BlockKind::kHeading, {"1 Definitions"}),
      Block(BlockKind::kParagraph, {"We counted 12"}),
  };
  for (int i = 0; i < 24; ++i) blocks.push_back(Block(BlockKind::kParagraph, {"Body text."}));
  DropPrintedContents(blocks, {});
  ASSERT_GE(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].lines[0].Text(), "Annual report 2010");
  EXPECT_EQ(blocks[1].lines[0].Text(), "1 Definitions");
  EXPECT_EQ(blocks[2].lines[0].Text(), "We counted 12");
  EXPECT_EQ(blocks.size(), 27u);
}

// Past the front matter, a chapter's own contents name the pages ahead of
// it, in order, and go; entries naming pages behind them (an index) stay.
TEST(PrintedContents, AChaptersOwnContentsPointAhead) {
  PagesByLabel pages;
  for (int p = 0; p < 9; ++p) pages[std::to_string(p + 1)] = p;
  auto on_page = [](TextBlock b, int page) {
    b.page = page;
    return b;
  };
  std::vector<TextBlock> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(on_page(Block(BlockKind::kParagraph, {"Text."}), 1));
  blocks.push_back(on_page(Block(BlockKind::kHeading, {"Contents"}), 4));
  blocks.push_back(on_page(
      Block(BlockKind::kParagraph, {"3.1 Setup . . . . . . 5", "3.2 Runs . . . . . . 7"}), 4));
  blocks.push_back(on_page(Block(BlockKind::kParagraph, {"Chapter text."}), 4));
  blocks.push_back(on_page(Block(BlockKind::kHeading, {"Index"}), 8));
  blocks.push_back(
      on_page(Block(BlockKind::kParagraph, {"apples . . . . . . 5", "pears . . . . . . 2"}), 8));
  DropPrintedContents(blocks, pages);
  ASSERT_EQ(blocks.size(), 11u);
  EXPECT_EQ(blocks[8].lines[0].Text(), "Chapter text.");
  EXPECT_EQ(blocks[10].lines[0].Text(), "apples . . . . . . 5");
}

}  // namespace
}  // namespace pdf
