/*
 * Tests MarkDefinitionLists, which goes through text blocks in reading order, sets kind kTerm on
 * terms and in_description on the blocks that describe them, splitting a block at a term and
 * joining a description cut in two, and BuildDocument, which nests such blocks into a
 * DefinitionList. Lines come from MakeLine at an x and a baseline: terms sit at x 40, hanging
 * description lines at 65 or 70, and items mostly follow each other 12 apart. Marked turns the
 * result into one short string per block so each test compares a single list.
 */
#include "definition_lists.h"

#include <gtest/gtest.h>

#include "document_builder.h"
#include "model_text.h"
#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

// A line opening with `term` in bold, the plain text right after it.
Line RunIn(const std::string& term, const std::string& text, float x, float baseline,
           std::uint8_t term_flags = kBold) {
  Line l = MakeLine(term + " ", x, baseline, 10, term_flags);
  // The plain text starts at the term line's right edge x1, with no gap, and only its first span
  // is taken; the box is then widened to cover both, so one Line holds spans with different flags.
  Line rest = MakeLine(text, l.box.x1, baseline);
  l.spans.push_back(rest.spans.front());
  l.box.Include(rest.box);
  return l;
}

TextBlock Block(std::vector<Line> lines, BlockKind kind = BlockKind::kParagraph) {
  TextBlock b;
  b.kind = kind;
  // The page comes from the first line, so lines must not be empty.
  b.page = lines.front().page;
  b.lines = std::move(lines);
  return b;
}

// Each block as "T text" (term), "D text" (description) or "P text", lines
// joined with "|".
std::vector<std::string> Marked(std::vector<TextBlock> blocks) {
  // Marking runs in place and may change the number of blocks; kind is checked before
  // in_description, so a term shows as T even if it is also flagged.
  MarkDefinitionLists(blocks);
  std::vector<std::string> out;
  for (const TextBlock& b : blocks) {
    std::string text;
    for (const Line& l : b.lines) text += (text.empty() ? "" : "|") + l.Text();
    out.push_back((b.kind == BlockKind::kTerm ? "T " : b.in_description ? "D " : "P ") + text);
  }
  return out;
}

TEST(DefinitionLists, RunInBoldTermsWithHangingLinesBecomeTermsAndDescriptions) {
  // Items at x 40 with 12 between baselines; each term is split from its line with its trailing
  // space dropped, and hanging lines at 65 join its description. "Before the list." has no bold
  // term and stays P. "Note:" at 202 lies 18 below epsilon's last line at 184, not 12, so it stays
  // outside the list.
  std::vector<TextBlock> blocks = {
      Block({MakeLine("Before the list.", 40, 88)}),
      Block({RunIn("alpha", "the first letter, whose description", 40, 100),
             MakeLine("goes on, hanging.", 65, 112)}),
      Block({RunIn("beta", "the second.", 40, 124)}),
      // The paragraph pass ran this item on into the next: its line moves
      // back out to the term's x.
      Block({RunIn("gamma", "the third, which is longer than", 40, 136),
             MakeLine("the line and hangs.", 65, 148), RunIn("delta", "the fourth.", 40, 160)}),
      // The paragraph pass took the hanging line for a new paragraph's indent.
      Block({RunIn("epsilon", "the fifth, which breaks off", 40, 172)}),
      Block({MakeLine("mid-sentence.", 65, 184)}),
      // Set further off than the items are from each other.
      Block({RunIn("Note:", "keep it short.", 40, 202)}),
  };
  EXPECT_EQ(Marked(blocks),
            (std::vector<std::string>{
                "P Before the list.", "T alpha",
                "D the first letter, whose description|goes on, hanging.", "T beta",
                "D the second.", "T gamma", "D the third, which is longer than|the line and hangs.",
                "T delta", "D the fourth.", "T epsilon",
                "D the fifth, which breaks off|mid-sentence.", "P Note: keep it short."}));
}

TEST(DefinitionLists, AnItemWhoseFirstLineEndsASentenceAtTheColumnsEndGoesOnHanging) {
  // Justified text: most lines end at x = 340. The paragraph pass took the
  // hanging line under "alpha" for a new paragraph's indent.
  std::string full_sentence = std::string(53, 'x') + ".";
  // "alpha " plus 53 x's and a period makes 60 characters, as many as the full lines of the
  // paragraph above, so a sentence ending there must not be taken for the item's end; the hanging
  // line at 65 still joins the description.
  std::vector<TextBlock> blocks = {
      Block({MakeLine(std::string(60, 'a'), 40, 64), MakeLine(std::string(60, 'a'), 40, 76),
             MakeLine("a.", 40, 88)}),
      Block({RunIn("alpha", full_sentence, 40, 100)}),
      Block({MakeLine("It goes on, hanging.", 65, 112)}),
      Block({RunIn("beta", "the second.", 40, 124)}),
  };
  EXPECT_EQ(Marked(blocks),
            (std::vector<std::string>{
                "P " + std::string(60, 'a') + "|" + std::string(60, 'a') + "|a.", "T alpha",
                "D " + full_sentence + "|It goes on, hanging.", "T beta", "D the second."}));
}

TEST(DefinitionLists, BoldLedParagraphsThatDoNotHangStayParagraphs) {
  struct Case {
    const char* name;
    std::vector<TextBlock> blocks;
  };
  // Each case lacks one thing a list needs: a second item, a hanging line, any line to hang, a
  // term that is not a number, one style for all terms, or paragraph kind.
  std::vector<Case> cases = {
      {"a lone note, although it hangs",
       {Block({RunIn("Note:", "mind the gap between the train", 40, 100),
               MakeLine("and the platform.", 65, 112)})}},
      {"further lines flush with the term",
       {Block({RunIn("Note:", "mind the gap between the train", 40, 100),
               MakeLine("and the platform.", 40, 112)}),
        Block({RunIn("Warning:", "the doors close on their own", 40, 124),
               MakeLine("after a while.", 40, 136)})}},
      {"one-line items only: nothing shows a hanging indent",
       {Block({RunIn("Name:", "Ada", 40, 100)}), Block({RunIn("Born:", "1815", 40, 112)})}},
      {"bold numbers enumerate",
       {Block({RunIn("1.1", "the first clause, which is long", 40, 100),
               MakeLine("and hangs.", 65, 112)}),
        Block({RunIn("1.2", "the second clause.", 40, 124)})}},
      {"terms in different styles",
       {Block({RunIn("alpha", "the first letter, whose description", 40, 100),
               MakeLine("goes on, hanging.", 65, 112)}),
        Block({RunIn("beta", "the second.", 40, 124, kBold | kItalic)})}},
      {"run-in headings",
       {Block({RunIn("Results.", "were good and", 40, 100), MakeLine("hang.", 65, 112)},
              BlockKind::kHeading),
        Block({RunIn("Method.", "was simple.", 40, 124)}, BlockKind::kHeading)}},
  };
  // Each case is marked on its own; keeping the block count shows nothing was split, and every
  // block must come out P.
  for (Case& c : cases) {
    std::vector<std::string> after = Marked(c.blocks);
    ASSERT_EQ(after.size(), c.blocks.size()) << c.name;
    for (const std::string& s : after) EXPECT_EQ(s[0], 'P') << c.name << ": " << s;
  }
}

TEST(DefinitionLists, TermsOnTheirOwnLineWithIndentedDescriptions) {
  // A term on its own line in monospace, its description below at x 70. "first" at 146 is 24 below
  // "z = 3", where the code lines are 11 apart, so it must be split out of the code block as a
  // term; "second", a code block of its own, becomes a term too; both blocks at 70 after it
  // describe it, and a line back at 40 ends the list.
  std::vector<TextBlock> blocks = {
      // The first term was taken into the code block above, after a wider gap.
      Block({MakeLine("x = 1", 40, 100, 9, kMonospace), MakeLine("y = 2", 40, 111, 9, kMonospace),
             MakeLine("z = 3", 40, 122, 9, kMonospace), MakeLine("first", 40, 146, 9, kMonospace)},
            BlockKind::kCode),
      Block(
          {MakeLine("The first description runs over", 70, 164), MakeLine("two lines.", 70, 176)}),
      Block({MakeLine("second", 40, 196, 9, kMonospace)}, BlockKind::kCode),
      Block({MakeLine("The second description.", 70, 214)}),
      Block({MakeLine("More of the second description.", 70, 232)}),
      Block({MakeLine("Back at the margin.", 40, 252)}),
  };
  EXPECT_EQ(Marked(blocks),
            (std::vector<std::string>{
                "P x = 1|y = 2|z = 3", "T first", "D The first description runs over|two lines.",
                "T second", "D The second description.", "D More of the second description.",
                "P Back at the margin."}));
}

TEST(DefinitionLists, ATermWithItsDescriptionBesideIt) {
  // A short term in the margin, its description's first line beside it at
  // the x where the description goes on (texinfo's tables); a line with a
  // gap at an x where no description goes on stays a paragraph.
  auto beside = [](const std::string& term, const std::string& text, float baseline, float x) {
    // The term in monospace at x 40 and the description on the same baseline at x, joined as two
    // spans of one line.
    Line l = MakeLine(term, 40, baseline, 10, kMonospace);
    Line rest = MakeLine(text, x, baseline);
    l.spans.push_back(rest.spans.front());
    l.box.Include(rest.box);
    return l;
  };
  // The second line of "-top name" at 97.6 shows where descriptions go on, so "--help", with its
  // text beside it at the same x, is a term too. "Total" has its value at 150, where no line goes
  // on, so it stays P, its spans joined with no space into "Total42".
  std::vector<TextBlock> blocks = {
      Block({beside("--help", "Display a short usage message.", 100, 97.6f)}),
      Block({beside("-top name", "This option names the widget", 120, 97.6f),
             MakeLine("at the top of the tree.", 97.6f, 132)}),
      Block({MakeLine("Back at the margin.", 40, 152)}),
      Block({beside("Total", "42", 172, 150)}),
  };
  EXPECT_EQ(Marked(blocks),
            (std::vector<std::string>{"T --help", "D Display a short usage message.", "T -top name",
                                      "D This option names the widget|at the top of the tree.",
                                      "P Back at the margin.", "P Total42"}));
}

TEST(DefinitionLists, LinesBeforeIndentedBlocksThatAreNoTermsStayAsTheyAre) {
  struct Case {
    const char* name;
    std::vector<TextBlock> blocks;
  };
  // A line at 40 and, 18 below, a two-line block at 70 of the given kind.
  auto lead_in = [](const std::string& line, float y, BlockKind indented) {
    return std::vector<TextBlock>{
        Block({MakeLine(line, 40, y)}),
        Block({MakeLine("1. the indented block", 70, y + 18), MakeLine("goes on.", 70, y + 30)},
              indented)};
  };
  auto join = [](std::vector<TextBlock> a, std::vector<TextBlock> b) {
    for (TextBlock& x : b) a.push_back(std::move(x));
    return a;
  };
  // In the last case the 54 b's at 70 end where the 60 a's from 40 do, six characters further in,
  // so the indented block reads as the full line's paragraph going on and the line before it is no
  // term.
  std::vector<Case> cases = {
      {"one pair only", lead_in("Only this:", 100, BlockKind::kParagraph)},
      {"lines introducing lists", join(lead_in("Steps:", 100, BlockKind::kListItem),
                                       lead_in("More steps:", 160, BlockKind::kListItem))},
      {"numbers on a line of their own",
       {Block({MakeLine("1.", 40, 100)}),
        Block({MakeLine("The first step, which", 70, 118), MakeLine("goes on.", 70, 130)}),
        Block({MakeLine("2.", 40, 148)}), Block({MakeLine("The second step.", 70, 166)})}},
      {"descriptions of one line each",
       {Block({MakeLine("one", 40, 100)}), Block({MakeLine("The first.", 70, 118)}),
        Block({MakeLine("two", 40, 136)}), Block({MakeLine("The second.", 70, 154)})}},
      // A full line whose paragraph goes on indented below it did not end early.
      {"a line that runs to the column's end",
       {Block({MakeLine(std::string(60, 'a'), 40, 100)}),
        Block({MakeLine(std::string(54, 'b'), 70, 112), MakeLine("b", 70, 124)}),
        Block({MakeLine(std::string(60, 'c'), 40, 136)}),
        Block({MakeLine(std::string(54, 'd'), 70, 148), MakeLine("d", 70, 160)})}},
  };
  for (Case& c : cases) {
    // The count is read before c.blocks is moved into Marked.
    size_t n = c.blocks.size();
    std::vector<std::string> after = Marked(std::move(c.blocks));
    ASSERT_EQ(after.size(), n) << c.name;
    for (const std::string& s : after) EXPECT_EQ(s[0], 'P') << c.name << ": " << s;
  }
}

TEST(DefinitionLists, BuilderNestsDescriptionsAndKeepsPageMarkersInThem) {
  PdfContent content;
  content.pages.resize(2);
  content.pages[1].label = "ii";
  auto on_page = [](TextBlock b, int page) {
    b.page = page;
    return b;
  };
  // BuildDocument gets blocks marked by hand: terms by kind, descriptions by in_description,
  // without MarkDefinitionLists.
  std::vector<TextBlock> blocks = {
      Block({MakeLine("Intro.", 40, 80)}),
      Block({MakeLine("apple", 40, 100, 10, kBold)}, BlockKind::kTerm),
      Block({MakeLine("A fruit.", 70, 112)}),
      Block({MakeLine("- red", 70, 124)}, BlockKind::kListItem),
      on_page(Block({MakeLine("- green", 70, 40)}, BlockKind::kListItem), 1),
      on_page(Block({MakeLine("pear", 40, 60)}, BlockKind::kTerm), 1),
      on_page(Block({MakeLine("Another.", 70, 72)}), 1),
      on_page(Block({MakeLine("- after the list", 40, 90)}, BlockKind::kListItem), 1),
  };
  // Flags "A fruit.", both colour items and "Another."; "- after the list" is left out, so it must
  // end up outside the definition list.
  for (size_t i : {2, 3, 4, 6}) blocks[i].in_description = true;
  // The hyphenation habit is learned from the blocks before they are moved into BuildDocument.
  HyphenationHabit hyphenation = LearnHyphenationHabit(blocks);
  doc::Document d = BuildDocument(std::move(blocks), {}, content, hyphenation);
  // The page marker first, then the intro, the definition list and the list outside it.
  ASSERT_EQ(d.blocks.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<doc::PageBreak>(d.blocks[0].content));
  ASSERT_TRUE(std::holds_alternative<doc::DefinitionList>(d.blocks[2].content));
  const auto& list = std::get<doc::DefinitionList>(d.blocks[2].content);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(doc::PlainText(list.items[0].term), "apple");
  // The bold term line gives the term strong marks.
  EXPECT_EQ(list.items[0].term.front().marks, doc::kStrong);
  const doc::Blocks& first = list.items[0].description;
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(doc::PlainText(std::get<doc::Paragraph>(first[0].content).content), "A fruit.");
  // The "- red" and "- green" items form one list across the page turn, and the "- " marker is
  // stripped from their text.
  const auto& colours = std::get<doc::List>(first[1].content);
  ASSERT_EQ(colours.items.size(), 2u);
  EXPECT_EQ(doc::PlainText(std::get<doc::Paragraph>(colours.items[1].blocks[0].content).content),
            "green");
  // The page turned inside the nested list: its marker ends the description.
  EXPECT_EQ(std::get<doc::PageBreak>(first[2].content).page_label, "ii");
  EXPECT_EQ(doc::PlainText(list.items[1].term), "pear");
  // The list item after the description is a list of its own, outside.
  EXPECT_TRUE(std::holds_alternative<doc::List>(d.blocks[3].content));
}

}  // namespace
}  // namespace pdf
