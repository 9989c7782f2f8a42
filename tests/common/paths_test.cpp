#include "common/paths.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct PathCase {
  const char* path;
  const char* expected;
};

TEST(CleanBackslashes, WindowsExamples) {
  const PathCase cases[] = {
      {R"(C:\Docs\a.pdf)", R"(C:\Docs\a.pdf)"},
      {R"(C:\\a.pdf)", R"(C:\a.pdf)"},
      {R"(C:\Docs\\\a.pdf)", R"(C:\Docs\\a.pdf)"},
      {R"(C:\Docs\\\\a.pdf)", R"(C:\Docs\\a.pdf)"},
      {R"(\\server\share\\a.pdf)", R"(\\server\share\a.pdf)"},
      {R"(\\\server\a.pdf)", R"(\\server\a.pdf)"},
      {R"(\folder\a.pdf)", R"(\\folder\a.pdf)"},
      {R"(\)", R"(\\)"},
      {R"(\\\\)", R"(\\)"},
      {"", ""},
      {R"(c:/X\\Y.PDF)", R"(c:/X\Y.PDF)"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(CleanBackslashes(c.path, PathStyle::Windows), c.expected) << c.path;
}

TEST(CleanBackslashes, NativeStyleCollapsesLeadingRunToOne) {
  const PathCase cases[] = {
      {"/home/ann//a.pdf", "/home/ann/a.pdf"}, {"//a.pdf", "/a.pdf"},
      {"///srv/a.pdf", "/srv/a.pdf"},          {"/", "/"},
      {"out///x.epub", "out//x.epub"},         {"", ""},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(CleanBackslashes(c.path, PathStyle::Posix), c.expected) << c.path;
}

TEST(PathParts, FolderAndFileName) {
  EXPECT_EQ(FolderOf(R"(C:\In\report.pdf)", PathStyle::Windows), R"(C:\In\)");
  EXPECT_EQ(FileNameOf(R"(C:\In\report.pdf)", PathStyle::Windows), "report.pdf");
  EXPECT_EQ(FolderOf("report.pdf", PathStyle::Windows), "");
  EXPECT_EQ(FileNameOf("report.pdf", PathStyle::Windows), "report.pdf");
  EXPECT_EQ(FileNameOf(R"(C:\In\)", PathStyle::Windows), "");
  EXPECT_EQ(FolderOf("/in/a.pdf"), "/in/");
  EXPECT_EQ(FileNameOf("/in/a.pdf"), "a.pdf");
}

}  // namespace
}  // namespace qv
