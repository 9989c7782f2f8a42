#include "reader/program_title.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

TEST(ProgramTitle, ATitleMadeOfTheProgramsNameIsNoTitle) {
  struct Case {
    const char* title;
    std::vector<std::string> programs;
    bool names_program;
  } cases[] = {
      {"Adobe Photoshop PDF", {"Adobe Photoshop CS6 (Windows)", ""}, true},
      {"Adobe Photoshop PDF",
       {"", "Adobe Photoshop for Windows -- Image Conversion Plug-in"},
       true},
      {"Adobe Photoshop PDF", {"", ""}, false},
      {"Adobe Photoshop in Practice", {"Adobe Photoshop CS6 (Windows)"}, false},
      {"PDF", {"Some PDF maker"}, false},
      {"", {"Adobe Photoshop CS6"}, false},
      {"Planting Guide", {"LaTeX with hyperref", "pdfTeX-1.40.24"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(TitleNamesItsProgram(c.title, c.programs), c.names_program);
  }
}

}  // namespace
}  // namespace pdf
