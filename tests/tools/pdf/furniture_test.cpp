#include "furniture.h"

#include <gtest/gtest.h>

#include <functional>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;
using testing::Texts;

TEST(Furniture, PageNumberForms) {
  struct Case {
    const char* text;
    bool page_number;
  } cases[] = {{"12", true},          {"xiv", true},        {"Page 3 of 40", true},
               {"- 7 -", true},       {"3 / 40", true},     {"[12]", true},
               {"12 Monkeys", false}, {"Chapter 3", false}, {"Introduction", false},
               {"1999-2001", false}};
  for (const Case& c : cases) EXPECT_EQ(IsPageNumberText(c.text), c.page_number) << c.text;
}

TEST(Furniture, MaskDigitsMakesRunningLinesComparable) {
  EXPECT_EQ(MaskDigits("Report 2024, page 17"), MaskDigits("report 2024, Page 18"));
  EXPECT_EQ(MaskDigits("  Chapter 12  Results "), "chapter # results");
}

// A page with a running header, a chapter-specific header on odd pages, body
// text and a page number.
Page MakePage(int index) {
  Page p;
  p.index = index;
  p.box = {0, 0, 420, 595};
  p.lines.push_back(MakeLine("Garden Almanac", 40, 30, 8, 0, index));
  if (index % 2)
    p.lines.push_back(MakeLine("Chapter " + std::to_string(index), 300, 30, 8, 0, index));
  for (int i = 0; i < 10; ++i) {
    p.lines.push_back(MakeLine("Body line " + std::to_string(i) + " of the text", 40,
                               80 + 12 * static_cast<float>(i), 10, 0, index));
  }
  p.lines.push_back(MakeLine(std::to_string(index + 1), 205, 570, 8, 0, index));
  return p;
}

// `count` pages of size `box`, page i holding the lines `lines_of(i)`.
std::vector<Page> PagesOf(int count, const std::function<std::vector<Line>(int)>& lines_of,
                          Box box = {0, 0, 420, 595}) {
  std::vector<Page> pages;
  for (int i = 0; i < count; ++i) {
    Page& p = pages.emplace_back();
    p.index = i;
    p.box = box;
    p.lines = lines_of(i);
  }
  return pages;
}

TEST(Furniture, HeadersFootersAndPageNumbersGoBodyStays) {
  std::vector<Page> pages;
  for (int i = 0; i < 6; ++i) pages.push_back(MakePage(i));
  RemoveFurniture(pages);
  for (const Page& p : pages) {
    ASSERT_EQ(p.lines.size(), 10u) << "page " << p.index;
    EXPECT_EQ(p.lines.front().Text(), "Body line 0 of the text");
  }
}

TEST(Furniture, WideMarginsPushHeadersAndPageNumbersFurtherIn) {
  // Letter paper with a typesetter's default margins: the header and the
  // page number sit outside the usual bands. Body lines just as far in stay:
  // they are not the lines nearest the edge.
  auto pages = PagesOf(5,
                       [](int i) {
                         std::vector<Line> lines = {
                             MakeLine("Everything About Checksums", 134, 96, 9, 0, i),
                             MakeLine("Text line nearest the header", 134, 122, 10, 0, i)};
                         for (float y = 134; y < 690; y += 12)
                           lines.push_back(MakeLine("Body text", 134, y, 10, 0, i));
                         lines.push_back(MakeLine(std::to_string(i + 1), 303, 704, 10, 0, i));
                         return lines;
                       },
                       {0, 0, 612, 792});
  RemoveFurniture(pages);
  for (const Page& p : pages) {
    EXPECT_EQ(p.lines.front().Text(), "Text line nearest the header") << "page " << p.index;
    EXPECT_EQ(p.lines.back().Text(), "Body text") << "page " << p.index;
    EXPECT_EQ(p.lines.size(), 48u) << "page " << p.index;
  }
}

TEST(Furniture, TextCloseToTheTopIsNotFurniture) {
  const char* trees[] = {"alder", "birch", "cedar", "elm", "fir", "hazel"};
  // The first body line sits in the top band but runs on into the text.
  auto pages = PagesOf(4, [](int) {
    return std::vector<Line>{MakeLine("A paragraph begins high on the page", 40, 40),
                             MakeLine("and goes on right below it.", 40, 52)};
  });
  RemoveFurniture(pages);
  for (const Page& p : pages) EXPECT_EQ(p.lines.size(), 2u);

  // Pages without a header: the first body line, a paragraph of its own
  // with a heading below, stands apart on half the pages only.
  pages = PagesOf(6, [&](int i) {
    float next = i % 2 ? 70 : 52;  // a heading further down, or more text
    return std::vector<Line>{
        MakeLine(std::string("The ") + trees[i] + " paragraph ends here.", 40, 40),
        MakeLine("Next " + std::to_string(i), 40, next), MakeLine("More text", 40, next + 12)};
  });
  RemoveFurniture(pages);
  for (const Page& p : pages) EXPECT_EQ(p.lines.size(), 3u);

  // Under a running header, a page's first body line set apart above a
  // heading on most pages is still text: only the line nearest the edge
  // goes by its place alone.
  pages = PagesOf(6, [&](int i) {
    return std::vector<Line>{
        MakeLine("Running header", 40, 30, 8, 0, i),
        MakeLine(std::string("The section ends with ") + trees[i] + ".", 40, 60, 10, 0, i),
        MakeLine("Next heading", 40, 86, 10, kBold, i), MakeLine("Text.", 40, 98, 10, 0, i)};
  });
  RemoveFurniture(pages);
  for (const Page& p : pages) {
    ASSERT_EQ(p.lines.size(), 3u) << "page " << p.index;
    EXPECT_EQ(p.lines[0].Text(), std::string("The section ends with ") + trees[p.index] + ".");
  }
}

TEST(Furniture, RepeatedImagesAndScanBackgroundsGo) {
  std::vector<Page> pages(4);
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i].box = {0, 0, 400, 600};
    pages[i].lines = {MakeLine("text", 40, 100)};
    pages[i].images = {{{10, 10, 60, 40}, "image/png", "logo", ""},
                       {{100, 100, 300, 300}, "image/png", "figure " + std::to_string(i), ""}};
  }
  pages[0].images.push_back({{0, 0, 400, 600}, "image/jpeg", "scan", ""});
  RemoveFurnitureImages(pages);
  for (const Page& p : pages) {
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_EQ(p.images[0].bytes.rfind("figure", 0), 0u);
  }
}

}  // namespace
}  // namespace pdf
