#include "reader/font_style.h"

#include <gtest/gtest.h>

#include "reader/page_data.h"

namespace pdf {
namespace {

TEST(FontStyle, FromFontNames) {
  struct Case {
    const char* name;
    std::uint8_t flags;
  } cases[] = {{"ABCDEF+NimbusMonL-Regu", kMonospace},
               {"NimbusMonL-Bold", kMonospace | kBold},
               {"NimbusMonoPS-Italic", kMonospace | kItalic},
               {"Courier-Oblique", kMonospace | kItalic},
               {"CMTT10", kMonospace},
               {"NimbusRomNo9L-Regu", 0},
               {"NimbusSanL-Bold", kBold},
               {"CMR8", 0}};
  for (const Case& c : cases) EXPECT_EQ(StyleFromFontName(c.name), c.flags) << c.name;
}

}  // namespace
}  // namespace pdf
