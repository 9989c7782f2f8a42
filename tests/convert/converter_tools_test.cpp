/*
 * Tests where the converter tools go and when they are removed, against a fake platform with Posix
 * paths. ToolPathToUse takes TEMP as it is when TEMP is private to the user. Otherwise it creates
 * a private per-user subfolder under XDG_RUNTIME_DIR, or under /tmp. It refuses a folder or tool
 * file owned by another user with a RuntimeError. ToolPathToRemove gives nothing while the folder
 * is missing or foreign, and RemoveConverterToolsAtClose deletes two of the three tools without
 * showing any message.
 */
#include "convert/converter_tools.h"

#include <gtest/gtest.h>

#include "common/runtime_error.h"
#include "convert/tool_folder.h"
#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

class ToolFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These folders are not marked foreign, so they count as the current user's own.
    fake.files.addFolder("/run/user/1000");
    fake.files.addFolder("/tmp");
    fake.files.addFolder("/home/ann/tmp");
  }
  void set(const std::string& name, const std::string& value) {
    fake.environment.variables[name] = value;
  }
  FakePlatform fake{PathStyle::Posix};
  Platform platform = fake.platform();
};

TEST_F(ToolFolderTest, PrivateTempIsUsedAsItIs) {
  set("TEMP", "/home/ann/tmp");
  set("XDG_RUNTIME_DIR", "/run/user/1000");
  // Both variables are set, but a private TEMP wins and gets no subfolder.
  EXPECT_EQ(ToolPathToUse(platform, kPdfToDocTool), "/home/ann/tmp/doctopdf-3rdparty.exe");
  EXPECT_EQ(ToolPathToRemove(platform, kDocumentLibrary), "/home/ann/tmp/Aspose.Words.dll");
}

TEST(ToolFolder, OtherwiseAPrivateSubfolderIsCreated) {
  struct Case {
    const char* temp;
    const char* runtime;
    const char* folder;
  };
  // A TEMP that is unset, foreign or missing is passed over. XDG_RUNTIME_DIR comes next, and when
  // it is unset or missing /tmp is used, each time with the same per-user subfolder name.
  const Case cases[] = {
      {nullptr, "/run/user/1000", "/run/user/1000/quillvane-1000"},
      {"/shared", "/run/user/1000", "/run/user/1000/quillvane-1000"},
      {"/missing", nullptr, "/tmp/quillvane-1000"},
      {nullptr, "/missing", "/tmp/quillvane-1000"},
  };
  for (const Case& c : cases) {
    FakePlatform fake(PathStyle::Posix);
    Platform platform = fake.platform();
    fake.files.addFolder("/run/user/1000");
    fake.files.addFolder("/tmp");
    fake.files.addFolder("/shared");
    fake.files.makeForeign("/shared");
    if (c.temp) fake.environment.variables["TEMP"] = c.temp;
    if (c.runtime) fake.environment.variables["XDG_RUNTIME_DIR"] = c.runtime;
    const std::string folder = c.folder;
    // Before the first use the subfolder does not exist, so there is nothing to remove.
    EXPECT_EQ(ToolPathToRemove(platform, kDocToEpubTool), std::nullopt) << folder;
    EXPECT_EQ(ToolPathToUse(platform, kDocToEpubTool), folder + "/DocToEpub.exe");
    // ToolPathToUse creates the subfolder private, and from then on the removal path is given.
    EXPECT_TRUE(fake.files.isPrivate(folder));
    EXPECT_EQ(ToolPathToRemove(platform, kDocToEpubTool), folder + "/DocToEpub.exe");
  }
}

TEST_F(ToolFolderTest, FolderOrFileOfAnotherUserIsRefused) {
  // Only this one file is foreign: other tools in the same folder still resolve, and only the
  // foreign file's own request throws.
  fake.files.addFile("/tmp/quillvane-1000/DocToEpub.exe");
  fake.files.makeForeign("/tmp/quillvane-1000/DocToEpub.exe");
  EXPECT_EQ(ToolPathToUse(platform, kPdfToDocTool), "/tmp/quillvane-1000/doctopdf-3rdparty.exe");
  EXPECT_THROW(ToolPathToUse(platform, kDocToEpubTool), RuntimeError);

  // Once the folder itself is foreign, every tool is refused with kPermissionDenied, the
  // description names the folder, and nothing is offered for removal.
  fake.files.makeForeign("/tmp/quillvane-1000");
  try {
    ToolPathToUse(platform, kPdfToDocTool);
    ADD_FAILURE() << "a foreign folder was used";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.number(), error_number::kPermissionDenied);
    EXPECT_NE(failure.description().find("/tmp/quillvane-1000"), std::string::npos);
  }
  EXPECT_EQ(ToolPathToRemove(platform, kPdfToDocTool), std::nullopt);
}

class CloseTimeRemovalTest : public ToolFolderTest {
 protected:
  void SetUp() override {
    // TEMP points at a private folder, so removal works there directly, with no subfolder.
    ToolFolderTest::SetUp();
    set("TEMP", "/home/ann/tmp");
  }
};

TEST_F(CloseTimeRemovalTest, RemovesTheLibraryAndTheEpubToolOnly) {
  for (const char* name : {"DocToEpub.exe", "Aspose.Words.dll", "doctopdf-3rdparty.exe"})
    fake.files.addFile(std::string("/home/ann/tmp/") + name, attribute::kReadOnly);
  RemoveConverterToolsAtClose(platform);
  EXPECT_EQ(fake.files.childrenOf("/home/ann/tmp"),
            std::vector<std::string>{"/home/ann/tmp/doctopdf-3rdparty.exe"});
  // Pins the number of event passes made during a removal at four.
  EXPECT_EQ(fake.events.passes, 4);
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(CloseTimeRemovalTest, NothingToDeleteShowsNothing) {
  RemoveConverterToolsAtClose(platform);
  // With the environment cleared, the second call falls back to /tmp, and no per-user subfolder is
  // created there just to remove from it.
  fake.environment.variables.clear();
  RemoveConverterToolsAtClose(platform);
  EXPECT_TRUE(fake.messages.shown.empty());
  EXPECT_FALSE(fake.files.exists("/tmp/quillvane-1000"));
}

TEST_F(CloseTimeRemovalTest, FileInUseStays) {
  fake.files.addFile("/home/ann/tmp/DocToEpub.exe");
  // A locked file stands for one in use: its removal fails quietly and the file stays.
  fake.files.lockFile("/home/ann/tmp/DocToEpub.exe");
  RemoveConverterToolsAtClose(platform);
  EXPECT_TRUE(fake.files.exists("/home/ann/tmp/DocToEpub.exe"));
  EXPECT_TRUE(fake.messages.shown.empty());
}

}  // namespace
}  // namespace qv
