// The folder scan on this machine's own file system: a temporary tree with
// mixed-case extensions, lock files, hidden dot-files, a folder without read
// permission and symbolic links that lead back up the tree.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "filelist/add_folder.h"
#include "platform/fakes/fake_platform.h"
#include "platform/posix/posix_file_system.h"

namespace qv {
namespace {

namespace fsys = std::filesystem;

class RealTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fsys::temp_directory_path() / "qv-scan-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    for (const auto& entry : fsys::recursive_directory_iterator(root))
      if (entry.is_directory() && !entry.is_symlink())
        fsys::permissions(entry.path(), fsys::perms::owner_all);
    fsys::remove_all(root);
  }
  void file(const std::string& relative,
            fsys::perms perms = fsys::perms::owner_read | fsys::perms::owner_write) {
    fsys::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << "%PDF-1.4\n";
    fsys::permissions(root / relative, perms);
  }
  // The items, each with the number of folders it lies below the root.
  std::vector<std::pair<int, std::string>> scan() {
    FakePlatform fake(PathStyle::Posix);
    PosixFileSystem files;
    fake.folderPicker.result = root.string();
    AddAllPdfFilesInFolder(fake.platformWith(files), fake.controls());
    messages = fake.messages.shown.size();
    std::vector<std::pair<int, std::string>> items;
    for (const std::string& text : fake.list.texts()) {
      const std::string relative = fsys::path(text).lexically_relative(root).string();
      items.emplace_back(std::count(relative.begin(), relative.end(), '/'), relative);
    }
    return items;
  }

  fsys::path root;
  size_t messages = 0;
};

TEST_F(RealTreeTest, AddsPdfFilesBreadthFirstAndEndsOnLinkLoops) {
  file("a.pdf");
  file("B.PDF");
  file("c.Pdf");
  file("notes.txt");
  file("~$lock.pdf");
  file(".hidden.pdf");  // hidden + archive (34): left out
  file(".readonly.pdf", fsys::perms::owner_read);
  file("sub/d.pdf");
  file("sub/deeper/e.pdf");
  file(".dotfolder/f.pdf");
  file("locked/g.pdf");
  fsys::permissions(root / "locked", fsys::perms::none);
  fsys::create_directory_symlink(root, root / "sub" / "up");
  fsys::create_directory_symlink("..", root / "sub" / "deeper" / "back");
  fsys::create_directory_symlink("sub", root / "again");

  std::vector<std::pair<int, std::string>> items = scan();

  EXPECT_EQ(messages, 0u);
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a.first < b.first;
  })) << "breadth-first: no item below one that lies deeper";
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.second);
  std::sort(names.begin(), names.end());
  // A link that leads elsewhere is followed; links back up the tree are not.
  std::vector<std::string> expected{".dotfolder/f.pdf", ".readonly.pdf",      "B.PDF", "a.pdf",
                                    "again/d.pdf",      "again/deeper/e.pdf", "c.Pdf", "sub/d.pdf",
                                    "sub/deeper/e.pdf"};
  // The superuser reads every folder, whatever its permissions say.
  if (geteuid() == 0) expected.insert(expected.begin() + 7, "locked/g.pdf");
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace qv
