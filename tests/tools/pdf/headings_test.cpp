/*
 * Checks MarkHeadings, which goes through text blocks in reading order and marks some as kHeading
 * with a level. It decides by size against the body style, bold or code font, numbering that
 * counts up, the space below a block, and any outline entries. In the tests that pass an empty
 * outline, ranking comes from size and numbering alone. HeadingKey is also tested: it reduces a
 * title to a comparison key. Block places every block on the same baseline, At sets an explicit
 * baseline where spacing matters, and Levels reduces the result to one number per block.
 */
#include "headings.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

// Body text is 10 points with a leading of 12; spacing tests compare the gap below a heading
// against this 12.
constexpr BodyStyle kBody{10, 12};

// Every block made here sits at x 40 on baseline 100, so spacing between blocks gives MarkHeadings
// nothing to go by in tests built this way.
TextBlock Block(const std::string& text, float size, std::uint8_t flags = 0, int page = 0,
                BlockKind kind = BlockKind::kParagraph) {
  TextBlock b;
  b.kind = kind;
  b.page = page;
  b.lines = {MakeLine(text, 40, 100, size, flags, page)};
  return b;
}

// A one-line block on the given baseline.
TextBlock At(float baseline, const std::string& text, float size, std::uint8_t flags = 0,
             int page = 0) {
  // Reuses Block for the kind, page and flags, then moves the single line to `baseline` so
  // vertical gaps can matter.
  TextBlock b = Block(text, size, flags, page);
  b.lines = {MakeLine(text, 40, baseline, size, flags, page)};
  return b;
}

// Gives 0 for any block that is not a heading, so paragraphs and headings compare in one list.
std::vector<int> Levels(const std::vector<TextBlock>& blocks) {
  std::vector<int> out;
  for (const TextBlock& b : blocks) out.push_back(b.kind == BlockKind::kHeading ? b.level : 0);
  return out;
}

// Leading numbering of the forms decimal, Roman and letter-dot-number is dropped, along with case,
// punctuation and spaces; "Class: Error" therefore becomes "classerror".
TEST(Headings, KeysIgnoreNumberingCaseAndPunctuation) {
  EXPECT_EQ(HeadingKey("2.3 Results"), "results");
  EXPECT_EQ(HeadingKey("IV. Results!"), "results");
  EXPECT_EQ(HeadingKey("A.1 Sources"), "sources");
  EXPECT_EQ(HeadingKey("Class: Error"), "classerror");
}

// With no outline, the largest size ranks first: 18 gives level 1, the two 14-point blocks give
// level 2, and 10-point body stays 0.
TEST(Headings, WithoutOutlineSizeRanksLevels) {
  std::vector<TextBlock> blocks = {
      Block("Title", 18, kBold), Block("Body text here.", 10),        Block("Section", 14, kBold),
      Block("More body.", 10),   Block("Another section", 14, kBold), Block("Body.", 10)};
  MarkHeadings(blocks, kBody, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 2, 0, 2, 0}));
}

// Three bold body-size blocks alongside one larger heading are treated as bold paragraphs, so only
// the 16-point chapter is marked.
TEST(Headings, BoldParagraphsAreNotHeadingsWhenTheDocumentIsFullOfThem) {
  std::vector<TextBlock> blocks = {Block("Chapter", 16, kBold)};
  for (int i = 0; i < 3; ++i) {
    blocks.push_back(Block("Purpose", 10, kBold));
    blocks.push_back(Block("Body text.", 10));
  }
  MarkHeadings(blocks, kBody, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
}

// Numbers 1, 1.1, 1.2 and 1.2.1 count up and take levels 1, 2, 2 and 3 from their depth, even at
// body size and in italic. "2 I NTRODUCTION" follows 1 and becomes level 1 without bold. "7" jumps
// from 2 and is not a heading. The unnumbered bold option and command lines stay 0.
TEST(Headings, NumbersThatCountUpMakeBodySizeLinesHeadingsAtTheirDepth) {
  std::vector<TextBlock> blocks = {Block("1 The groupmems command", 10, kBold),
                                   Block("Body.", 10),
                                   Block("1.1 Description", 10, kBold),
                                   Block("Body.", 10),
                                   Block("1.2 Options", 10, kBold),
                                   Block("-a, --add user_name", 10, kBold),
                                   Block("Add a user.", 10),
                                   Block("1.2.1 Integer suffixes", 10, kItalic),
                                   Block("Body.", 10),
                                   Block("groupmems", 10, kBold),
                                   Block("Body.", 10),
                                   Block("2 I NTRODUCTION", 10),
                                   Block("Body.", 10),
                                   Block("7 Bold figures in a row", 10, kBold),
                                   Block("Body.", 10)};
  MarkHeadings(blocks, kBody, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 2, 0, 2, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}));
}

// The 18-point title takes level 1. The two 12-point lines under it stay 0, and the 14-point
// sections become level 2 beneath the title.
TEST(Headings, ATitleStandsAboveNumberedHeadingsAndItsAuthorsAreNone) {
  std::vector<TextBlock> blocks = {Block("Annual Report", 18, kBold),
                                   Block("Ann Author", 12),
                                   Block("Tarnwick Institute", 12),
                                   Block("Abstract", 14, kBold),
                                   Block("Body.", 10),
                                   Block("1 Summary", 14, kBold),
                                   Block("Body.", 10),
                                   Block("2 Outlook", 14, kBold),
                                   Block("Body.", 10)};
  MarkHeadings(blocks, kBody, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 0, 2, 0, 2, 0, 2, 0}));
}

// Only "3" and "3.1" are in the outline. "1 Summary" and "2 Terms of use" have the same 16-point
// bold style and count up into 3, so they also become level 1.
TEST(Headings, NumberedHeadingsAnOutlineLeavesOutCountUpWithTheListedOnes) {
  std::vector<TextBlock> blocks = {
      At(100, "1 Summary", 16, kBold),       At(130, "Body.", 10),
      At(160, "2 Terms of use", 16, kBold),  At(190, "Body.", 10),
      At(100, "3 Components", 16, kBold, 1), At(130, "Body.", 10, 0, 1),
      At(160, "3.1 Notes", 12, kBold, 1),    At(190, "Body.", 10, 0, 1)};
  // Each entry gives a title, a level, a target page and a target position; here 90 and 150 sit
  // just above baselines 100 and 160.
  std::vector<OutlineEntry> outline = {{"3 Components", 1, 1, 90}, {"3.1 Notes", 2, 1, 150}};
  MarkHeadings(blocks, kBody, outline);
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 1, 0, 1, 0, 2, 0}));
}

TEST(Headings, ATitleSplitOverTwoLinesStaysOneHeading) {
  std::vector<TextBlock> blocks = {At(50, "Vera font family derivate", 24),
                                   At(78, "(extra variants)", 24),
                                   At(120, "Body.", 10),
                                   At(150, "Options", 14),
                                   At(170, "Body.", 10),
                                   At(200, "Usage", 14),
                                   At(220, "Body.", 10)};
  MarkHeadings(blocks, kBody, {});
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 2, 0, 2, 0}));
  EXPECT_EQ(testing::Texts(blocks[0].lines),
            (std::vector<std::string>{"Vera font family derivate", "(extra variants)"}));
}

// A bullet line and a single letter in heading style are rejected even though they match
// "Features" in size and weight.
TEST(Headings, BulletFragmentsAndIndexLettersAreNoHeadings) {
  std::vector<TextBlock> blocks = {
      Block("Features", 14, kBold), Block("Body.", 10),    Block("\u2022 Fast start", 14, kBold),
      Block("Body.", 10),           Block("B", 14, kBold), Block("Body.", 10)};
  MarkHeadings(blocks, kBody, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 0, 0, 0, 0}));
}

TEST(Headings, AHeadingStraightBeforeAHigherOneOrTheEndIsALabel) {
  std::vector<TextBlock> blocks = {
      Block("One", 18, kBold),     Block("Body.", 10),
      Block("Notes", 14, kBold),    // its notes went elsewhere: next comes a chapter
      Block("Two", 18, kBold),      // followed by a deeper heading: heads it
      Block("Section", 14, kBold),  // followed by one of its own level: kept
      Block("Last", 14, kBold),    Block("Body.", 10),
      Block("Notes", 14, kBold)};  // the document ends under it
  MarkHeadings(blocks, kBody, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 0, 1, 2, 2, 0, 0}));
}

// Bold code-font blocks smaller than the 11-point body still become headings, one level below the
// nearest text heading above them. ERR_ONE and ERR_TWO take 3 under "Class: Error". ERR_THREE
// takes 4 under the 13-point "Common errors", which itself sits at level 3.
TEST(Headings, CodeFontHeadingsGoBelowThePrecedingTextHeading) {
  std::vector<TextBlock> blocks = {Block("Errors", 22, kBold),
                                   Block("Class: Error", 16, kBold),
                                   Block("ERR_ONE", 9, kBold | kMonospace),
                                   Block("Body.", 11),
                                   Block("ERR_TWO", 9, kBold | kMonospace),
                                   Block("Common errors", 13, kBold),
                                   Block("ERR_THREE", 9, kBold | kMonospace),
                                   Block("Body.", 11)};
  MarkHeadings(blocks, BodyStyle{11, 13}, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 2, 3, 0, 3, 3, 4, 0}));
}

// The code run has 14 characters against the 7 of "Class: ". The heading is still sized by its
// 16-point text part and takes level 2.
TEST(Headings, CodeInsideATextHeadingDoesNotSetItsSize) {
  // "Class: " in the heading face, the class name in a shrunk code font
  // that has more characters than the text part.
  TextBlock mixed = Block("Class: ", 16, kBold);
  Span code = MakeLine("AssertionError", 80, 100, 9, kBold | kMonospace).spans.front();
  mixed.lines.front().spans.push_back(code);
  std::vector<TextBlock> blocks = {Block("Errors", 22, kBold), mixed, Block("Body.", 11)};
  MarkHeadings(blocks, BodyStyle{11, 13}, {});
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 2, 0}));
}

// Listed titles take their outline level. "Limits" is absent from the outline but styled like
// listed "Scope", so it takes 3, one below the outline's depth. "Method" keeps its outline level
// 1. The non-bold 12-point quote and the body-size bold label stay 0.
TEST(Headings, OutlineEntriesDecideHeadingsAndLevels) {
  std::vector<TextBlock> blocks = {
      Block("1 Introduction", 14, kBold, 0), Block("Text.", 10, 0, 0),
      Block("1.1 Scope", 12, kBold, 1),      Block("Text.", 10, 0, 1),
      Block("Limits", 12, kBold, 2),       // set like a listed heading, left out
      Block("Large quote", 12, 0, 2),      // larger, but not a heading style
      Block("Method", 12, kBold, 2),       // listed, but its target is pages away
      Block("Bold label", 10, kBold, 2)};  // body size: a paragraph label
  std::vector<OutlineEntry> outline = {
      {"Introduction", 1, 0, 90}, {"Scope", 2, 1, 90}, {"Method", 1, 7, 90}};
  MarkHeadings(blocks, kBody, outline);
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 2, 0, 3, 0, 1, 0}));
}

// For level 3, below the two-level outline: "Recap" and CODE_ONE have 20 units below them, more
// than the leading of 12, and qualify. "term" has exactly 12 below it. "Notes" is the last block
// on its page. Both of those stay 0.
TEST(Headings, BoldHeadingsBelowTheOutlinesDepthNeedSpaceUnderThem) {
  // Body leading 12: a heading has more than that below it; a term is set
  // tight against its definition; a label at a page's foot heads nothing.
  std::vector<TextBlock> blocks = {At(100, "Errors", 14, kBold),
                                   At(130, "Text.", 10),
                                   At(160, "Codes", 12, kBold),
                                   At(190, "Text.", 10),
                                   At(220, "Recap", 10, kBold),
                                   At(240, "Text.", 10),
                                   At(260, "CODE_ONE", 10, kBold | kMonospace),
                                   At(280, "Text.", 10),
                                   At(300, "term", 10, kBold | kMonospace),
                                   At(312, "Its definition.", 10),
                                   At(700, "Notes", 10, kBold),
                                   At(100, "Text.", 10, 0, 1)};
  std::vector<OutlineEntry> outline = {{"Errors", 1, 0, 90}, {"Codes", 2, 0, 150}};
  MarkHeadings(blocks, kBody, outline);
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 0, 2, 0, 3, 0, 3, 0, 0, 0, 0, 0}));

  // Where bold lines at body size outnumber the headings, they are labels.
  std::vector<TextBlock> labels = {At(100, "Errors", 14, kBold), At(130, "Text.", 10),
                                   At(160, "Codes", 12, kBold), At(190, "Text.", 10)};
  // The three body-size bold "Purpose" lines outnumber the two outline headings, so none of them
  // is marked even with space below.
  for (float y : {220.f, 280.f, 340.f}) {
    labels.push_back(At(y, "Purpose", 10, kBold));
    labels.push_back(At(y + 20, "Text.", 10));
  }
  MarkHeadings(labels, kBody, outline);
  EXPECT_EQ(Levels(labels), (std::vector<int>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Headings, AnOutlineTitleMayLeadALineThatSaysMore) {
  // A topic's name in the code font, then its description: the line at the
  // entry's target is the heading; the same kind of line far from any
  // target, or one whose name only starts like the title, is not.
  auto topic = [](const std::string& name, float baseline) {
    TextBlock b = At(baseline, name, 10, kMonospace);
    Line description = MakeLine(" Extract or Replace Parts", 140, baseline, 10, kItalic);
    b.lines[0].spans.push_back(description.spans[0]);
    b.lines[0].box.Include(description.box);
    return b;
  };
  std::vector<TextBlock> blocks = {At(60, "Topics", 14, kBold), topic("Extract.factor", 100),
                                   At(130, "Text.", 10),        topic("Extract.list", 300),
                                   At(330, "Text.", 10),        topic("Extract.frames", 500),
                                   At(530, "Text.", 10)};
  // "Extract.list" targets 85 but its block sits at 300. "Extract.frame" only starts the text of
  // "Extract.frames". Of the code-font topics, only "Extract.factor", at 100 near its target of
  // 85, becomes level 2.
  std::vector<OutlineEntry> outline = {{"Topics", 1, 0, 45},
                                       {"Extract.factor", 2, 0, 85},
                                       {"Extract.list", 2, 0, 85},
                                       {"Extract.frame", 2, 0, 485}};
  MarkHeadings(blocks, kBody, outline);
  EXPECT_EQ(Levels(blocks), (std::vector<int>{1, 2, 0, 0, 0, 0, 0}));
}

// No-break, thin, narrow no-break and ideographic spaces are dropped just as ASCII spaces are,
// while lowercase letters outside ASCII such as é are kept.
TEST(Headings, OutlineTitlesMatchWhateverSpaceTheyUse) {
  EXPECT_EQ(HeadingKey("Exceptions vs.\u00a0errors"), HeadingKey("Exceptions vs. errors"));
  EXPECT_EQ(HeadingKey("A\u2009B\u202fC\u3000D"), "abcd");
  EXPECT_EQ(HeadingKey("Caf\u00e9"), "caf\u00e9");  // letters beyond ASCII stay
}

}  // namespace
}  // namespace pdf
