/*
 * Tests ListFiles, which returns the bare names of files lying directly in a folder that match a
 * wildcard pattern, case-insensitively and whatever their attributes, and IsExistingFile, which is
 * true for a file only.
 */
#include "filelist/file_listing.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_file_system.h"

namespace qv {
namespace {

TEST(ListFiles, ListsMatchingFilesOfAnyKindButNoFolders) {
  FakeFileSystem fs;
  fs.addFile("C:\\In\\a.pdf");
  fs.addFolder("C:\\In\\folder.pdf");
  fs.addFile("C:\\In\\HIDDEN.Pdf", attribute::kHidden);
  fs.addFile("C:\\In\\sys.pdf", attribute::kSystem | attribute::kHidden);
  fs.addFile("C:\\In\\a.pdf.txt");
  fs.addFile("C:\\In\\Sub\\deeper.pdf");
  const std::vector<std::string> expected{"a.pdf", "HIDDEN.Pdf", "sys.pdf"};
  // A trailing separator on the folder and the pattern's letter case give the same result; ?
  // matches one character, and a missing folder gives an empty list.
  EXPECT_EQ(ListFiles(fs, "C:\\In", "*.pdf"), expected);
  EXPECT_EQ(ListFiles(fs, "C:\\In\\", "*.PDF"), expected);
  EXPECT_EQ(ListFiles(fs, "C:\\In", "?.pdf"), std::vector<std::string>{"a.pdf"});
  EXPECT_TRUE(ListFiles(fs, "C:\\Missing", "*.pdf").empty());
}

TEST(IsExistingFile, IsTrueForFilesOnly) {
  FakeFileSystem fs;
  fs.addFile("C:\\In\\a.pdf");
  EXPECT_TRUE(IsExistingFile(fs, "C:\\In\\a.pdf"));
  EXPECT_FALSE(IsExistingFile(fs, "C:\\In"));
  EXPECT_FALSE(IsExistingFile(fs, "C:\\In\\b.pdf"));
}

}  // namespace
}  // namespace qv
