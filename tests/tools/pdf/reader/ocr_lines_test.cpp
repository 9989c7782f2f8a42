#include "reader/ocr_lines.h"

#include <gtest/gtest.h>

#include "line_maker.h"

namespace pdf {
namespace {

constexpr float kDpi = 300;

// A word at x (pixels) on a line whose baseline is at y, 40 pixels a letter;
// the words of a line are set 20 pixels apart (half an em of a 10 point
// face at 300 dpi).
RecognisedWord Word(const std::string& text, float x, float y, float stroke = 0.2f,
                    float confidence = 95) {
  RecognisedWord w;
  w.text = text;
  w.box = {x, y - 30, x + 40 * static_cast<float>(text.size()), y + 8};
  w.confidence = confidence;
  w.stroke = stroke;
  return w;
}

RecognisedLine LineOf(std::vector<RecognisedWord> words, float x_height) {
  RecognisedLine line;
  line.baseline = words.front().box.y1 - 8;
  line.x_height = x_height;
  line.words = std::move(words);
  return line;
}

PageRecognition PageOf(std::vector<RecognisedLine> lines) {
  PageRecognition page;
  page.dpi = kDpi;
  page.image = {0, 0, 2480, 3508};
  page.lines = std::move(lines);
  return page;
}

std::vector<Line> Convert(const PageRecognition& page) {
  return LinesOfRecognition(page, 0, MeasureRecognisedText({&page}));
}

TEST(OcrLines, XHeightsAPixelApartAreOneSizeAndAFifthLargerIsAnother) {
  PageRecognition page = PageOf({
      LineOf({Word("Heading", 0, 100)}, 23),
      LineOf({Word("body", 0, 200), Word("text", 180, 200)}, 19),
      LineOf({Word("more", 0, 300), Word("body", 180, 300)}, 20),
      LineOf({Word("and", 0, 400), Word("more", 140, 400)}, 18),
      LineOf({Word("still", 0, 500), Word("body", 220, 500)}, 19),
  });
  std::vector<Line> lines = Convert(page);
  ASSERT_EQ(lines.size(), 5u);
  float heading = lines[0].DominantSize();
  for (size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].Text());
    EXPECT_EQ(lines[i].DominantSize(), lines[1].DominantSize());
    EXPECT_GT(heading, 1.15f * lines[i].DominantSize());
  }
  // 19 pixels at 300 dpi is a 9.7 point face, near enough the 10 it was set in.
  EXPECT_NEAR(lines[1].DominantSize(), 9.7f, 0.3f);
  EXPECT_NEAR(lines[1].baseline, 200 * 72 / kDpi, 0.01f);
}

TEST(OcrLines, ThickStrokesAreBoldAndSpansFollowTheStyle) {
  PageRecognition page = PageOf({
      LineOf({Word("Term.", 0, 100, 0.3f), Word("A", 220, 100), Word("meaning", 280, 100)}, 19),
      LineOf({Word("plain", 0, 200), Word("words", 220, 200), Word("here", 440, 200)}, 19),
      LineOf({Word("Bold", 0, 300, 0.29f), Word("heading", 180, 300, 0.31f)}, 19),
  });
  std::vector<Line> lines = Convert(page);
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[0].spans.size(), 2u);
  EXPECT_EQ(lines[0].spans[0].text, "Term. ");
  EXPECT_EQ(lines[0].spans[0].flags, kBold);
  EXPECT_EQ(lines[0].spans[1].text, "A meaning");
  EXPECT_EQ(lines[0].spans[1].flags, 0);
  EXPECT_FALSE(lines[1].AnyFlag(kBold));
  EXPECT_TRUE(lines[2].AllFlags(kBold));
  EXPECT_EQ(lines[2].Text(), "Bold heading");
}

TEST(OcrLines, WideGapsAndRulesSplitLinesAndSpecksGo) {
  PageRecognition page = PageOf({
      // 520 pixels (12 em of a 10 point face) between the columns.
      LineOf({Word("left", 0, 100), Word("column", 180, 100), Word("right", 940, 100)}, 19),
      // A table's cells a word space apart, but a ruling between them.
      LineOf({Word("cell", 0, 300), Word("next", 180, 300)}, 19),
      // A speck of dirt read as a dash, and a dash that is a word.
      LineOf({Word("~", 0, 500, 0.2f, 20), Word("a", 60, 500), Word("-", 120, 500, 0.2f, 90),
              Word("b", 180, 500)},
             19),
  });
  page.rules = {{166, 250, 172, 320}};
  std::vector<std::string> texts = testing::Texts(Convert(page));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"a - b", "cell", "left column", "next", "right"}));
}

TEST(OcrLines, RulesBecomeThinShapesAtTheirPlace) {
  PageRecognition page = PageOf({});
  page.rules = {{100, 1000, 2000, 1010}, {600, 200, 612, 900}};
  std::vector<Shape> shapes = ShapesOfRecognition(page);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_NEAR(shapes[0].box.CenterY(), 1005 * 72 / kDpi, 0.01f);
  EXPECT_NEAR(shapes[0].box.Width(), 1900 * 72 / kDpi, 0.01f);
  EXPECT_LE(shapes[0].box.Height(), 0.5f);
  EXPECT_NEAR(shapes[1].box.CenterX(), 606 * 72 / kDpi, 0.01f);
  EXPECT_LE(shapes[1].box.Width(), 0.5f);
}

TEST(OcrRecognition, ConfidenceWeighsWordsByTheirLetters) {
  PageRecognition page =
      PageOf({LineOf({Word("abcdefgh", 0, 100, 0.2f, 90), Word("x", 400, 100, 0.2f, 0)}, 19)});
  EXPECT_NEAR(MeanConfidence(page), 80, 0.01f);
  EXPECT_EQ(MeanConfidence(PageOf({})), 0);
  EXPECT_EQ(PlainText(page), "abcdefgh x");
}

}  // namespace
}  // namespace pdf
