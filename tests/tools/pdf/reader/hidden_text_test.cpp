#include "reader/hidden_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/pdf_reader.h"

namespace pdf {
namespace {

TEST(HiddenText, OnlyTextAReaderCannotSeeIsDropped) {
  std::vector<std::string> warnings;
  PdfContent content = ReadPdf(std::string(PDF_FIXTURES) + "/hidden_text.pdf", 1,
                               [&](const std::string& w) { warnings.push_back(w); });
  EXPECT_TRUE(warnings.empty());
  ASSERT_EQ(content.pages.size(), 1u);
  std::vector<std::string> got;
  for (const Line& l : content.pages[0].lines) got.push_back(l.Text());
  EXPECT_EQ(got, (std::vector<std::string>{"Plain words stay.", "Grey words stay.",
                                           "Words on the band stay.", "Recognised words stay."}));
}

TEST(HiddenText, APositionWithAnyVisibleGlyphIsVisible) {
  HiddenGlyphs glyphs;
  glyphs.Reserve(3);
  glyphs.Note({30, 20}, true);
  glyphs.Note({10, 20}, false);
  glyphs.Note({30, 20}, false);
  glyphs.Note({70, 20}, false);  // beyond the room: not noted
  glyphs.Settle();
  EXPECT_TRUE(glyphs.IsHidden({10.01f, 20}));
  EXPECT_FALSE(glyphs.IsHidden({30, 20}));
  EXPECT_FALSE(glyphs.IsHidden({50, 20}));  // never noted
  EXPECT_FALSE(glyphs.IsHidden({70, 20}));
}

TEST(HiddenText, ColoursTooCloseToRead) {
  EXPECT_TRUE(IndistinctColours(0xFFFFFF, 0xFFFFFF));
  EXPECT_TRUE(IndistinctColours(0xFAFAFA, 0xFFFFFF));
  EXPECT_FALSE(IndistinctColours(0xC0C0C0, 0xFFFFFF));
  EXPECT_FALSE(IndistinctColours(0xFFFF00, 0xFFFFFF));  // yellow on white
  EXPECT_FALSE(IndistinctColours(0xFFFFFF, 0x1F3864));  // white on a navy band
}

}  // namespace
}  // namespace pdf
