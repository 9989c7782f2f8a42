#include "paragraphs.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

constexpr BodyStyle kBody{10, 12};

std::vector<std::string> BlockTexts(const std::vector<TextBlock>& blocks) {
  std::vector<std::string> out;
  for (const TextBlock& b : blocks) {
    std::string t;
    for (const Line& l : b.lines) t += (t.empty() ? "" : "|") + l.Text();
    out.push_back(t);
  }
  return out;
}

// Pages of lines alone, nothing set apart from them.
std::vector<PageLayout> Pages(std::vector<std::vector<Line>> lines) {
  std::vector<PageLayout> pages(lines.size());
  for (size_t p = 0; p < lines.size(); ++p) pages[p].lines = std::move(lines[p]);
  return pages;
}

std::vector<TextBlock> Build(std::vector<std::vector<Line>> lines) {
  return BuildBlocks(Pages(std::move(lines)), kBody);
}

// Full lines are 60 characters (300 points) from x = 40.
std::string Full(char c) {
  return std::string(59, c) + ".";
}

TEST(Paragraphs, GapShortLastLineAndIndentEndParagraphs) {
  std::vector<Line> page = {
      MakeLine(std::string(60, 'a'), 40, 100),
      MakeLine("ends short.", 40, 112),
      // short last line above: a new paragraph although the gap is normal
      MakeLine("b " + std::string(58, 'b'), 40, 124),
      MakeLine(std::string(60, 'b'), 40, 136),
      // wider gap
      MakeLine(std::string(60, 'c'), 40, 156),
      MakeLine(std::string(60, 'c'), 40, 168),
  };
  EXPECT_EQ(BlockTexts(Build({page})).size(), 3u);

  // A first-line indent, seen because the other lines start exactly at 40.
  std::vector<Line> indented = {
      MakeLine(std::string(60, 'a'), 40, 100), MakeLine(std::string(60, 'a'), 40, 112),
      MakeLine(std::string(57, 'b'), 55, 124), MakeLine(std::string(60, 'b'), 40, 136),
      MakeLine(std::string(60, 'b'), 40, 148), MakeLine(std::string(60, 'b'), 40, 160),
  };
  auto blocks = BlockTexts(Build({indented}));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].substr(0, 1), "b");
}

TEST(Paragraphs, AOneLineParagraphAtTheFirstLineIndentEndsBeforeTheNextIndentedLine) {
  // Paragraphs marked by their indent alone; the second is one full line,
  // so only its own indent and the next one's tell them apart. A
  // description set in deeper keeps its full line that ends a sentence.
  std::string one_line = std::string(56, 'b') + ".";
  std::vector<Line> page = {
      MakeLine(std::string(57, 'a'), 55, 100),
      MakeLine(std::string(60, 'a'), 40, 112),
      MakeLine("a.", 40, 124),
      MakeLine(one_line, 55, 136),
      MakeLine(std::string(57, 'c'), 55, 148),
      MakeLine(std::string(60, 'c'), 40, 160),
      MakeLine(std::string(60, 'c'), 40, 172),
      MakeLine(std::string(60, 'c'), 40, 184),
      MakeLine(std::string(59, 'c') + ".", 40, 196),
      MakeLine(std::string(47, 'd') + ".", 100, 208),
      MakeLine(std::string(48, 'd'), 100, 220),
      MakeLine("d end.", 100, 232),
  };
  auto blocks = BlockTexts(Build({page}));
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[1], one_line);
  EXPECT_EQ(blocks[2].substr(0, 1), "c");
  EXPECT_EQ(blocks[3].substr(0, 1), "d");
}

TEST(Paragraphs, AWordCutAtTheLineEndContinuesWhateverTheIndent) {
  // Lines start exactly at 40, so the indented line would open a paragraph
  // if the line above did not end in the first half of a word.
  std::vector<Line> page = {
      MakeLine("term " + std::string(50, 'a') + " expres-", 40, 100),
      MakeLine("sions " + std::string(20, 'a') + ".", 55, 112),
      MakeLine("b " + std::string(58, 'b'), 40, 124),
      MakeLine(std::string(60, 'b'), 40, 136),
      MakeLine(std::string(60, 'b'), 40, 148),
  };
  std::vector<std::string> blocks = BlockTexts(Build({page}));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_NE(blocks[0].find("expres-|sions"), std::string::npos);
  // A capital after the hyphen is no continued word: the indent decides.
  page[1] = MakeLine("Sions " + std::string(20, 'a') + ".", 55, 112);
  EXPECT_EQ(BlockTexts(Build({page})).size(), 3u);
}

TEST(Paragraphs, ShortLineWhoseNextWordWouldNotFitContinues) {
  std::vector<Line> page = {
      MakeLine(std::string(52, 'a'), 40, 100),                       // 40 points short...
      MakeLine("extraordinarily " + std::string(43, 'a'), 40, 112),  // ...for a 75-point word
      MakeLine("done.", 40, 124),
  };
  EXPECT_EQ(BlockTexts(Build({page})).size(), 1u);
}

TEST(Paragraphs, InJustifiedTextASentenceEndingShortEndsItsParagraph) {
  // A sentence ends 40 points short and the next line opens with a word
  // that would not have fitted there. Where the column's lines end flush,
  // only a paragraph's last line falls short; in ragged text the word was
  // simply held over.
  auto column = [](bool justified) {
    std::vector<Line> page;
    float y = 100;
    for (int i = 0; i < 4; ++i, y += 12)
      page.push_back(MakeLine(std::string(justified ? 60 : 54 + i, 'a'), 40, y));
    page.push_back(MakeLine(std::string(51, 'a') + ".", 40, y));
    page.push_back(MakeLine("extraordinarily " + std::string(43, 'b'), 40, y + 12));
    page.push_back(MakeLine(std::string(justified ? 60 : 55, 'b'), 40, y + 24));
    return page;
  };
  EXPECT_EQ(BlockTexts(Build({column(true)})).size(), 2u);
  EXPECT_EQ(BlockTexts(Build({column(false)})).size(), 1u);
}

TEST(Paragraphs, AnIndentInsideOpenParenthesesGoesOn) {
  // Lines start exactly at 40, so an indented line opens a paragraph, but
  // not while a parenthesis is open: a function's arguments set under it.
  const std::string call = "void update (struct ctx *ctx, size_t length, const uint8_t x";
  const std::string args = "*data) " + std::string(47, 'd');
  const std::string aside = "(" + std::string(58, 'c') + ")";
  std::vector<Line> page = {
      MakeLine(std::string(60, 'a'), 40, 100),
      MakeLine(call, 40, 112),
      MakeLine(args, 70, 124),
      MakeLine(std::string(60, 'e'), 40, 136),
      MakeLine(aside, 55, 148),
      MakeLine(std::string(60, 'f'), 40, 160),
  };
  EXPECT_EQ(BlockTexts(Build({page})),
            (std::vector<std::string>{
                std::string(60, 'a') + "|" + call + "|" + args + "|" + std::string(60, 'e'),
                aside + "|" + std::string(60, 'f')}));
}

TEST(Paragraphs, ContinuesOverAPageBreakMidSentenceOnly) {
  Line last = MakeLine(std::string(60, 'a'), 40, 500, 10, 0, 0);
  Line next = MakeLine("continued here and ends.", 40, 80, 10, 0, 1);
  EXPECT_EQ(BlockTexts(Build({{last}, {next}})).size(), 1u);

  Line ended = MakeLine(Full('a'), 40, 500, 10, 0, 0);
  Line fresh = MakeLine("A new paragraph.", 40, 80, 10, 0, 1);
  EXPECT_EQ(BlockTexts(Build({{ended}, {fresh}})).size(), 2u);

  // A sentence that ends inside a quotation does not end the paragraph.
  Line quoting = MakeLine("It shows \xE2\x80\x9C" + std::string(49, 'q') + ".", 40, 500, 10, 0, 0);
  Line quoted = MakeLine("Try again.\xE2\x80\x9D and stops.", 40, 80, 10, 0, 1);
  EXPECT_EQ(BlockTexts(Build({{quoting}, {quoted}})).size(), 1u);

  // After a sentence end, lower case in the code font is a name opening
  // something new; after a hyphen it is the rest of the word.
  Line code = MakeLine("void digest", 40, 80, 10, kMonospace, 1);
  code.spans.push_back(MakeLine(" (struct ctx *ctx)", 95, 80, 10, 0, 1).spans.front());
  EXPECT_EQ(BlockTexts(Build({{ended}, {code}})).size(), 2u);
  Line option = MakeLine(std::string(50, 'a') + " --leak-", 40, 500, 10, 0, 0);
  Line rest = MakeLine("heuristics", 40, 80, 10, kMonospace, 1);
  rest.spans.push_back(MakeLine(" is on.", 90, 80, 10, 0, 1).spans.front());
  EXPECT_EQ(BlockTexts(Build({{option}, {rest}})).size(), 1u);
}

TEST(Paragraphs, MonospaceRunsAreCodeBlocksBlankLinesIncluded) {
  std::vector<Line> page = {
      MakeLine("Some text:", 40, 100),
      MakeLine("def f():", 40, 114, 9, kMonospace),
      MakeLine("    return 1", 40, 125, 9, kMonospace),
      MakeLine("f()", 40, 147, 9, kMonospace),  // after a blank line
      MakeLine("More text.", 40, 165),
  };
  auto blocks = Build({page});
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1].kind, BlockKind::kCode);
  EXPECT_EQ(blocks[1].lines.size(), 3u);
}

// Body lines run 300 points from x = 40; inline code is set at 9 points.
Line MixedLine(const std::string& text, const std::string& code, float x0, float baseline) {
  Line l = MakeLine(text, x0, baseline);
  Line c = MakeLine(code, l.box.x1 + 3, baseline, 9, kMonospace);
  l.spans.back().text += ' ';
  l.spans.push_back(c.spans.front());
  l.box.Include(c.box);
  return l;
}

TEST(Paragraphs, ACommentInARomanFontStaysInItsCodeBlock) {
  auto code_then_roman = [](const std::string& code, const std::string& roman, float baseline) {
    Line l = MakeLine(code, 40, baseline, 10, kMonospace);
    Line rest = MakeLine(roman, l.box.x1 + 5, baseline);
    l.spans.push_back(rest.spans.front());
    l.box.Include(rest.box);
    return l;
  };
  std::vector<Line> page = {
      MakeLine("x = 1;", 40, 100, 10, kMonospace),
      code_then_roman("y = 2;", "/* the second */", 112),
      MakeLine("# a comment line set in roman", 40, 124),
      code_then_roman("z = 3; #", "the third", 136),
      MakeLine("w = 4;", 40, 148, 10, kMonospace),
      // Inline code opening a sentence is no code line.
      code_then_roman("x", "is set to one, as shown above.", 172),
  };
  std::vector<TextBlock> blocks = Build({page});
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].kind, BlockKind::kCode);
  EXPECT_EQ(blocks[0].lines.size(), 5u);
  EXPECT_EQ(blocks[1].kind, BlockKind::kParagraph);
}

TEST(Paragraphs, ALongCodeNameWrappedOntoItsOwnLineStaysInItsParagraph) {
  std::string name(64, 'n');  // 288 points in the code font
  std::vector<Line> page = {
      MakeLine(Full('a'), 40, 100),
      MakeLine("the value comes from", 40, 112),  // the name would not fit after it
      MixedLine(name, ".", 40, 124),              // mostly code, ends in a text full stop
  };
  auto blocks = Build({page});
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].kind, BlockKind::kParagraph);
  EXPECT_EQ(blocks[0].lines.size(), 3u);

  // Only a code line alone, at the usual leading, after a line cut
  // mid-sentence where it would not have fitted, continues the text.
  struct Case {
    Line before;
    std::string code;
    float code_baseline;
    bool joins;
  } cases[] = {
      {MakeLine("the value comes from", 40, 112), name, 124, true},
      {MakeLine("the value comes from:", 40, 112), name, 124, false},  // a sentence ends
      {MakeLine("the value comes from", 40, 112), "f()", 124, false},  // "f()" would fit
      {MakeLine("the value comes from", 40, 112), name, 140, false},   // set apart
      {MakeLine("value_comes_from", 40, 112, 10, kBold | kMonospace), name, 124, false},
  };
  for (const Case& c : cases) {
    std::vector<Line> lines = {MakeLine(Full('a'), 40, 100), c.before,
                               MakeLine(c.code, 40, c.code_baseline, 9, kMonospace)};
    BlockKind last = Build({lines}).back().kind;
    EXPECT_EQ(last, c.joins ? BlockKind::kParagraph : BlockKind::kCode)
        << c.before.Text() << " / " << c.code << " at " << c.code_baseline;
  }
}

TEST(Paragraphs, AParagraphMayOpenWithALongCodeNameOnItsOwnLine) {
  std::string name(64, 'n');  // 288 points in the code font: nothing fits after it
  for (const char* next : {"could not be called because it was.", "Could not be called."}) {
    std::vector<Line> page = {MakeLine(Full('a'), 40, 100), MakeLine(name, 40, 124, 9, kMonospace),
                              MakeLine(next, 40, 136)};
    auto blocks = Build({page});
    bool lower = next[0] == 'c';
    ASSERT_EQ(blocks.size(), lower ? 2u : 3u) << next;
    EXPECT_EQ(blocks[1].kind, lower ? BlockKind::kParagraph : BlockKind::kCode) << next;
  }
}

TEST(Paragraphs, ListMarkersAndStyleChangesStartBlocks) {
  std::vector<Line> page = {
      MakeLine("Bold Heading", 40, 100, 10, kBold),
      MakeLine("• first item", 40, 112),
      MakeLine("• second item", 40, 124),
      MakeLine("2. numbered", 40, 136),
  };
  EXPECT_EQ(BlockTexts(Build({page})).size(), 4u);

  // A number wrapped from a full line that broke off mid-sentence, set at
  // the item's text indent, goes on with the item; the next marker at the
  // item's own start opens the next item.
  std::vector<Line> items = {
      MakeLine("2. Add files by dialog, which builds on the steps before step", 40, 100),
      MakeLine("1. The user picks one or many files in the dialog" + std::string(7, 'x'), 55, 112),
      MakeLine("which are added to the list.", 55, 124),
      MakeLine("3. Converter tools.", 40, 136),
  };
  std::vector<std::string> blocks = BlockTexts(Build({items}));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1], "3. Converter tools.");

  // In a paragraph, a symbol wrapped from a full line that broke off
  // mid-sentence goes on with it, at the paragraph's own left edge; after a
  // full sentence it opens an item.
  std::vector<Line> prose = {
      MakeLine("This would mean that the statement from the package import", 40, 100),
      MakeLine("* would import the three named submodules of the package.", 40, 112),
      MakeLine("The list below follows from the three named modules there.", 40, 124),
      MakeLine("* the first module.", 40, 136),
  };
  blocks = BlockTexts(Build({prose}));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1], "* the first module.");
}

TEST(Paragraphs, ImagesAndTablesTakeTheirPlaceByPosition) {
  TextBlock image;
  image.kind = BlockKind::kImage;
  image.box = {40, 130, 200, 200};
  std::vector<PageLayout> pages =
      Pages({{MakeLine("Above.", 40, 100), MakeLine("Below.", 40, 220)}});
  pages[0].placed = {image};
  auto blocks = BuildBlocks(std::move(pages), kBody);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1].kind, BlockKind::kImage);
}

TEST(Paragraphs, SentenceEnds) {
  EXPECT_TRUE(EndsSentence("It ends."));
  EXPECT_TRUE(EndsSentence("as follows:"));
  EXPECT_TRUE(EndsSentence("Really?\xE2\x80\x9D"));
  EXPECT_FALSE(EndsSentence("and then"));
  EXPECT_FALSE(EndsSentence("e.g. the"));
  // Other scripts' full stops and question marks, a closing bracket after.
  EXPECT_TRUE(EndsSentence("サポートされません。"));
  EXPECT_TRUE(EndsSentence("「使えません！」"));
  EXPECT_TRUE(EndsSentence("هل هذا صحيح؟"));
  EXPECT_FALSE(EndsSentence("パーティションでは"));
  EXPECT_FALSE(EndsSentence("، أو"));
}

TEST(Paragraphs, BodyLeadingIsTheCommonLineStepNotTheMedianGap) {
  // Paragraphs of one or two lines: the 18-point gaps between them outnumber
  // the 12-point steps inside them.
  std::vector<Line> page;
  float y = 100;
  for (int p = 0; p < 10; ++p) {
    page.push_back(MakeLine(std::string(60, 'a'), 40, y));
    if (p % 3 == 0) page.push_back(MakeLine("end.", 40, y += 12));
    y += 18 + static_cast<float>(p % 4);
  }
  BodyStyle body = MeasureBody(Pages({page}));
  EXPECT_FLOAT_EQ(body.size, 10);
  EXPECT_FLOAT_EQ(body.leading, 12);
  // A single-line paragraph right after a two-line one stays apart.
  std::vector<std::string> blocks = BlockTexts(BuildBlocks(Pages({page}), body));
  EXPECT_EQ(blocks.size(), 10u);
}

}  // namespace
}  // namespace pdf
