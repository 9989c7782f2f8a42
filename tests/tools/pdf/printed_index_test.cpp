#include "printed_index.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

// A document of 60 pages; its front matter is numbered in roman figures.
PagesByLabel SixtyPages() {
  std::vector<Page> pages(60);
  for (int i = 0; i < 60; ++i) pages[i].index = i;
  pages[0].label = "i";
  pages[1].label = "ii";
  return PagesByPrintedLabel(pages);
}

TextBlock Block(std::vector<std::string> lines, BlockKind kind = BlockKind::kParagraph,
                int level = 1) {
  TextBlock b;
  b.kind = kind;
  b.level = level;
  float y = 100;
  for (const std::string& text : lines) b.lines.push_back(MakeLine(text, 40, y += 12));
  return b;
}

using Lines = std::vector<std::vector<std::string>>;

Lines Texts(const std::vector<TextBlock>& blocks) {
  Lines out;
  for (const TextBlock& b : blocks) out.push_back(testing::Texts(b.lines));
  return out;
}

TEST(PrintedIndex, EntryLinesEndInPageNumbersThatTheDocumentHas) {
  struct Case {
    std::string text;
    std::vector<int> pages;
  } cases[] = {
      {"apples, 12", {11}},
      {"apples, 12, 40\xE2\x80\x93"
       "42, 7",
       {11, 39, 6}},
      {"pears 3-5", {2}},
      {"preface, ii", {1}},
      {"Smith, J., 2019", {}},              // no page 2019
      {"12, 14", {}},                       // no words before the numbers
      {"apples", {}},                       // no numbers
      {"the values were 12 and 14", {13}},  // one number at the end
      {"COVID-19", {}},                     // no page named by the word before the dash
  };
  PagesByLabel pages = SixtyPages();
  for (const Case& c : cases) {
    std::vector<int> got;
    for (const PageReference& r : IndexReferences(c.text, pages)) got.push_back(r.page);
    EXPECT_EQ(got, c.pages) << c.text;
  }
  std::vector<PageReference> refs = IndexReferences("figs, 40-42, 7", pages);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(std::string("figs, 40-42, 7").substr(refs[0].begin, refs[0].end - refs[0].begin),
            "40-42");
}

TEST(PrintedIndex, UnderItsHeadingLeavesTheTextWithEveryNumberLinked) {
  std::vector<TextBlock> blocks = {Block({"Orchards"}, BlockKind::kHeading),
                                   Block({"Apples grow on trees, see page 12."}),
                                   Block({"Index"}, BlockKind::kHeading),
                                   Block({"apples, 12, 30", "orchards", "  pruning, 4",
                                          "pears, 5\xE2\x80\x93"
                                          "6,",
                                          "8, 9"}),
                                   Block({"Appendix"}, BlockKind::kHeading)};
  std::vector<TextBlock> index = TakePrintedIndex(blocks, SixtyPages());
  EXPECT_EQ(Texts(blocks),
            (Lines{{"Orchards"}, {"Apples grow on trees, see page 12."}, {"Appendix"}}));
  EXPECT_EQ(Texts(index), (Lines{{"Index"},
                                 {"apples, 12, 30"},
                                 {"orchards"},
                                 {"  pruning, 4"},
                                 {"pears, 5\xE2\x80\x93"
                                  "6,",
                                  "8, 9"}}));
  std::vector<std::pair<std::string, int>> links;
  for (const Line& l : index[1].lines) {
    for (const Span& s : l.spans) {
      if (s.target_page >= 0) links.push_back({s.text, s.target_page});
    }
  }
  EXPECT_EQ(links, (std::vector<std::pair<std::string, int>>{{"12", 11}, {"30", 29}}));
  int linked = 0;
  for (const Line& l : index[4].lines) {
    for (const Span& s : l.spans) linked += s.target_page >= 0 ? 1 : 0;
  }
  EXPECT_EQ(linked, 3) << "the range and the continued line";
}

TEST(PrintedIndex, ARunOfEntriesEndingTheDocumentIsAnIndexWithoutAHeading) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 12; ++i)
    entries.push_back("entry " + std::to_string(i) + ", " + std::to_string(i + 10));
  std::vector<TextBlock> blocks = {Block({"Closing words of the book."}), Block({"A"}),
                                   Block(entries)};
  std::vector<TextBlock> index = TakePrintedIndex(blocks, SixtyPages());
  EXPECT_EQ(Texts(blocks), (Lines{{"Closing words of the book."}}));
  EXPECT_EQ(index.size(), 13u) << "the group letter and twelve entries";
}

TEST(PrintedIndex, AnIndexReadAsATableIsReadColumnAfterColumn) {
  TextBlock table;
  table.kind = BlockKind::kTable;
  std::vector<std::vector<std::string>> rows = {
      {"Index", "lemons, 14"}, {"apples, 12", "limes, 15"}, {"figs, 13", "nuts, 16"}};
  for (size_t i = 0; i < 5; ++i) rows.push_back({"fruit " + std::to_string(i) + ", 20", ""});
  for (const auto& row : rows) {
    auto& cells = table.table.emplace_back();
    for (const std::string& text : row) {
      cells.push_back(text.empty() ? std::vector<Line>{}
                                   : std::vector<Line>{MakeLine(text, 40, 100)});
    }
  }
  std::vector<TextBlock> blocks = {Block({"Closing words."}), table};
  std::vector<TextBlock> index = TakePrintedIndex(blocks, SixtyPages());
  ASSERT_EQ(index.size(), 11u);
  EXPECT_EQ(index[0].kind, BlockKind::kHeading);
  EXPECT_EQ(Texts({index[0], index[1], index[2], index[8], index[9]}),
            (Lines{{"Index"}, {"apples, 12"}, {"figs, 13"}, {"lemons, 14"}, {"limes, 15"}}));
}

TEST(PrintedIndex, OrdinaryTextAndReferenceListsStay) {
  std::vector<std::vector<TextBlock>> documents = {
      // An "Index" section of prose.
      {Block({"Index"}, BlockKind::kHeading),
       Block({"An index maps keys to rows so that", "a lookup reads few pages, as the",
              "figures on page 12 show."})},
      // A bibliography at the end: its years name no page.
      {Block({"Closing words."}),
       Block({"Smith, J. Orchards, 1999", "Jones, K. Pears, 2004", "Brown, L. Apples, 2011",
              "Green, M. Plums, 1987", "White, N. Figs, 1990", "Black, O. Limes, 2001",
              "Grey, P. Dates, 1995", "Stone, Q. Nuts, 2010", "Wood, R. Cherries, 2003",
              "Reed, S. Grapes, 2015", "Lake, T. Olives, 2018"})},
      // Too few entry lines at the end for an index without a heading.
      {Block({"Closing words."}), Block({"apples, 12", "pears, 14"})},
  };
  for (std::vector<TextBlock>& blocks : documents) {
    size_t before = blocks.size();
    EXPECT_TRUE(TakePrintedIndex(blocks, SixtyPages()).empty()) << blocks.front().lines[0].Text();
    EXPECT_EQ(blocks.size(), before);
  }
}

}  // namespace
}  // namespace pdf
