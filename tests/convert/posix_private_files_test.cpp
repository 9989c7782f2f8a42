/*
 * Checks PosixFileSystem on a real temporary folder made by mkdtemp. A folder or file counts as
 * private only when it is the user's own, is not a symbolic link, and has no group or other access
 * such as 0777 or 0720. createPrivateFolder makes a 0700 folder and throws if the folder exists. A
 * written tool file gets its run bit only from makeExecutable, and modifiedAt gives no time for a
 * missing file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/posix/posix_file_system.h"

namespace qv {
namespace {

// The real checks that keep the converter tools out of reach of other users.
class PosixPrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path() / "qv-private-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return info.st_mode & 07777;
  }

  PosixFileSystem fs;
  std::string folder;
};

TEST_F(PosixPrivateFilesTest, OnlyOwnUnsharedFoldersAndFilesArePrivate) {
  EXPECT_TRUE(fs.isPrivate(folder));
  const std::string sub = folder + "/quillvane-" + fs.currentUserId();
  fs.createPrivateFolder(sub);
  EXPECT_EQ(modeOf(sub), 0700u);
  EXPECT_TRUE(fs.isPrivate(sub));
  // Creating a folder that already exists throws instead of reusing it.
  EXPECT_ANY_THROW(fs.createPrivateFolder(sub));

  chmod(sub.c_str(), 0777);
  EXPECT_FALSE(fs.isPrivate(sub));
  // Group write alone (0720) is enough to make the folder not private.
  chmod(sub.c_str(), 0720);
  EXPECT_FALSE(fs.isPrivate(sub));

  const std::string link = folder + "/link";
  ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
  // A link to a private folder is not private itself, and neither is a missing path.
  EXPECT_FALSE(fs.isPrivate(link));
  EXPECT_FALSE(fs.isPrivate(folder + "/missing"));
}

TEST_F(PosixPrivateFilesTest, WrittenProgramGetsItsRunBitAndAModificationTime) {
  const std::string tool = folder + "/DocToEpub.exe";
  EXPECT_EQ(fs.modifiedAt(tool), std::nullopt);
  const uint8_t bytes[] = {'#', '!'};
  fs.writeFile(tool, bytes);
  const auto written = fs.modifiedAt(tool);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(modeOf(tool) & S_IXUSR, 0u);
  fs.makeExecutable(tool);
  EXPECT_EQ(modeOf(tool) & S_IXUSR, static_cast<mode_t>(S_IXUSR));
  fs.writeFile(tool, bytes);
  // The time may not tick between two writes, so the check is GE rather than GT.
  EXPECT_GE(*fs.modifiedAt(tool), *written);
}

}  // namespace
}  // namespace qv
