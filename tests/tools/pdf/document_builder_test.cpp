#include "document_builder.h"

#include <gtest/gtest.h>

#include "model_text.h"
#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

// The document of `blocks`, their lines joined as their own habit says.
doc::Document Build(std::vector<TextBlock> blocks, const PdfContent& content) {
  HyphenationHabit hyphenation = LearnHyphenationHabit(blocks);
  return BuildDocument(std::move(blocks), {}, content, hyphenation);
}

// The label of a page marker block, or empty for any other block.
std::string PageLabel(const doc::Block& b) {
  auto* page = std::get_if<doc::PageBreak>(&b.content);
  return page ? page->page_label : "";
}

TEST(DocumentBuilder, ATableOverAPageBreakMarksThePageInsideTheRowThatReachesIt) {
  PdfContent content;
  content.pages.resize(3);
  TextBlock intro;
  intro.lines = {MakeLine("Before the table.", 40, 100)};
  // Rows: on page 1; from the top of page 2; cut by the end of page 2, its
  // second cell going on at the top of page 3.
  TextBlock table;
  table.kind = BlockKind::kTable;
  auto cell = [](const char* text, int page) {
    return std::vector<Line>{MakeLine(text, 40, 700, 10, 0, page)};
  };
  table.table = {
      {cell("a", 0), cell("one", 0)},
      {cell("b", 1), cell("two", 1)},
      {cell("c", 1),
       {MakeLine("three", 200, 780, 10, 0, 1), MakeLine("and more", 200, 60, 10, 0, 2)}}};

  doc::Document d = Build({intro, table}, content);

  ASSERT_EQ(d.blocks.size(), 3u);
  EXPECT_EQ(PageLabel(d.blocks[0]), "1");
  const auto& rows = std::get<doc::Table>(d.blocks[2].content).rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(PageLabel(rows[1].cells.front().blocks.front()), "2");
  EXPECT_EQ(PageLabel(rows[2].cells.back().blocks.back()), "3");
  for (const auto& row : rows) {
    for (const auto& c : row.cells) {
      size_t markers = static_cast<size_t>(
          std::count_if(c.blocks.begin(), c.blocks.end(),
                        [](const doc::Block& b) { return !PageLabel(b).empty(); }));
      EXPECT_EQ(c.blocks.size(), 1 + markers);
    }
  }
}

TEST(DocumentBuilder, AMergedCellSpansThePlacesItCovers) {
  PdfContent content;
  content.pages.resize(1);
  TextBlock table;
  table.kind = BlockKind::kTable;
  auto cell = [](const char* text) { return std::vector<Line>{MakeLine(text, 40, 100)}; };
  // A title over both columns; a key over two rows.
  table.table = {{cell("Title"), {}}, {cell("key"), cell("one")}, {{}, cell("two")}};
  table.merged = {{0, 0, 1, 2}, {1, 0, 2, 1}};

  doc::Document d = Build({table}, content);

  const auto& rows = std::get<doc::Table>(d.blocks.back().content).rows;
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].cells.size(), 1u);
  EXPECT_EQ(rows[0].cells[0].col_span, 2);
  ASSERT_EQ(rows[1].cells.size(), 2u);
  EXPECT_EQ(rows[1].cells[0].row_span, 2);
  EXPECT_EQ(rows[1].cells[1].row_span, 1);
  EXPECT_EQ(rows[2].cells.size(), 1u);
}

// One line of pieces set on it, left to right.
Line Joined(const std::vector<Line>& pieces) {
  Line l = pieces.front();
  for (size_t i = 1; i < pieces.size(); ++i) {
    l.spans.push_back(pieces[i].spans.front());
    l.box.Include(pieces[i].box);
  }
  return l;
}

// A code line of pieces at the given x (five points a character), joined
// as reading order joins a row's pieces.
Line CodeLine(std::initializer_list<std::pair<const char*, float>> pieces, float baseline) {
  std::vector<Line> set;
  for (auto [text, x] : pieces) {
    if (!set.empty()) set.back().spans.front().text += ' ';
    set.push_back(MakeLine(text, x, baseline, 10, kMonospace));
  }
  return Joined(set);
}

TEST(DocumentBuilder, CodeKeepsItsIndentAndTheColumnsOfPiecesSetApart) {
  PdfContent content;
  content.pages.resize(1);
  TextBlock code;
  code.kind = BlockKind::kCode;
  code.lines = {CodeLine({{"int", 40}, {"nBuf;", 100}}, 100),
                CodeLine({{"BZFILE*", 40}, {"b;", 100}}, 112), CodeLine({{"f(b);", 60}}, 124),
                CodeLine({{"x = 1;", 40}, {"y", 75}}, 136)};

  doc::Document d = Build({code}, content);

  ASSERT_EQ(d.blocks.size(), 2u);
  EXPECT_EQ(std::get<doc::CodeBlock>(d.blocks[1].content).text,
            "int         nBuf;\nBZFILE*     b;\n    f(b);\nx = 1; y");
}

// A line of spans set one after another from x = 40, each with its link
// (or none).
Line LinkedLine(std::vector<std::pair<std::string, std::string>> pieces, float baseline) {
  std::vector<Line> set;
  float x = 40;
  for (const auto& [text, link] : pieces) {
    set.push_back(MakeLine(text, x, baseline));
    set.back().spans.front().link = link;
    x = set.back().box.x1;
  }
  return Joined(set);
}

TEST(DocumentBuilder, AWebAddressBrokenAtALineEndIsJoinedWithoutASpace) {
  PdfContent content;
  content.pages.resize(1);
  const std::string gnu = "https://www.gnu.org/software/autoconf-archive/";
  struct Case {
    const char* end;    // linked text ending the first line
    const char* start;  // linked text opening the second
    const char* text;
  } cases[] = {
      {"https://www.gnu.org/software/", "autoconf-archive/",
       "See https://www.gnu.org/software/autoconf-archive/ now."},
      // A linked label, not the address: its words keep their space.
      {"the GNU", "archive", "See the GNU archive now."},
  };
  for (const Case& c : cases) {
    TextBlock b;
    b.lines = {LinkedLine({{"See ", ""}, {c.end, gnu}}, 100),
               LinkedLine({{c.start, gnu}, {" now.", ""}}, 112)};
    doc::Document d = Build({b}, content);
    ASSERT_EQ(d.blocks.size(), 2u);
    EXPECT_EQ(doc::PlainText(std::get<doc::Paragraph>(d.blocks[1].content).content), c.text);
  }
}

TEST(DocumentBuilder, WithoutEvidenceOfHyphenationALineEndHyphenStays) {
  // Nothing in the document shows it was hyphenated by its typesetter: the
  // hyphen at the line's end belongs to the word.
  PdfContent content;
  content.pages.resize(1);
  TextBlock b;
  b.lines = {MakeLine("The stream has a non-", 40, 100), MakeLine("writable property.", 40, 112)};
  doc::Document d = Build({b}, content);
  ASSERT_EQ(d.blocks.size(), 2u);
  EXPECT_EQ(doc::PlainText(std::get<doc::Paragraph>(d.blocks[1].content).content),
            "The stream has a non-writable property.");
}

TEST(DocumentBuilder, AHyphenAtTheEndOfCodeStaysInAHyphenatingDocument) {
  // "exam-" + "ple" with "example" written whole shows the typesetter
  // hyphenates; a name in the code font broken at its own hyphen still
  // keeps it.
  PdfContent content;
  content.pages.resize(1);
  TextBlock hyphenated, words, option;
  hyphenated.lines = {MakeLine("a short exam-", 40, 100), MakeLine("ple of it", 40, 112)};
  words.lines = {MakeLine("this example", 40, 140)};
  Line first = MakeLine("pass ", 40, 160);
  first.spans.push_back(MakeLine("--force-", 65, 160, 10, kMonospace).spans[0]);
  option.lines = {first, MakeLine("biarch", 40, 172, 10, kMonospace)};
  doc::Document d = Build({hyphenated, words, option}, content);
  ASSERT_EQ(d.blocks.size(), 4u);
  EXPECT_EQ(doc::PlainText(std::get<doc::Paragraph>(d.blocks[1].content).content),
            "a short example of it");
  EXPECT_EQ(doc::PlainText(std::get<doc::Paragraph>(d.blocks[3].content).content),
            "pass --force-biarch");
}

}  // namespace
}  // namespace pdf
