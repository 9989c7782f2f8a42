/*
 * Checks that the fake file system reads Windows paths as the platform does. Doubled separators
 * collapse, folder tests accept a trailing separator and UNC paths open as files, while
 * hasDirectoryEntry matches only the name without a trailing separator.
 */
#include "platform/fakes/fake_file_system.h"

#include <gtest/gtest.h>

#include "common/file_routines.h"

namespace qv {
namespace {

TEST(FakeFileSystem, ResolvesWindowsPathsAsThePlatformDoes) {
  FakeFileSystem fs(PathStyle::Windows);
  fs.addFolder("C:\\", 22);
  fs.addFile("C:\\Docs\\a.pdf");
  fs.addFile("\\\\srv\\share\\b.pdf");
  EXPECT_TRUE(IsFolder(fs, "C:\\\\"));
  EXPECT_TRUE(fs.isRootFolder("C:\\\\"));
  EXPECT_TRUE(IsFolder(fs, "C:\\Docs\\"));
  EXPECT_TRUE(fs.opensAsFile("C:\\Docs\\\\a.pdf"));
  EXPECT_TRUE(fs.opensAsFile("\\\\srv\\share\\b.pdf"));
  EXPECT_EQ(fs.subFolderNames("C:\\"), std::vector<std::string>{"Docs"});
  EXPECT_FALSE(fs.hasDirectoryEntry("C:\\Docs\\"));
  EXPECT_TRUE(fs.hasDirectoryEntry("C:\\Docs"));
}

}  // namespace
}  // namespace qv
