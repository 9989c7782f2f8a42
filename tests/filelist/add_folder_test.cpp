/*
 * Runs AddAllPdfFilesInFolder against a FakePlatform whose folder picker, settings, file tree,
 * list, pointer, event loop and message box record everything the command does. Each test seeds
 * the fake tree, sets the picker's result, presses the button through the fixture, and then
 * compares the list's texts, the stored settings and the pointer history. The expected lists fix a
 * breadth-first order: first the chosen folder's own files, then each deeper level of subfolders
 * in listing order. An unreadable folder is dropped without a message, while a file that cannot be
 * examined is reported once and the scan goes on.
 */
#include "filelist/add_folder.h"

#include <gtest/gtest.h>

#include "common/error_report.h"

#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

class AddAllPdfFilesInFolderTest : public ::testing::Test {
 protected:
  // Presses the button with whatever result the picker already holds; left unset it acts as a
  // cancelled picker, as the first test relies on.
  void click() { AddAllPdfFilesInFolder(fake.platform(), fake.controls()); }
  void clickAndChoose(const std::string& folder) {
    fake.folderPicker.result = folder;
    click();
  }

  FakePlatform fake;
};

TEST_F(AddAllPdfFilesInFolderTest, CancelledPickerAddsNothingAndKeepsLastFolder) {
  fake.settings.values["LastFolder"] = "D:\\Books";
  fake.files.addFile("D:\\Books\\a.pdf");
  click();
  EXPECT_EQ(fake.folderPicker.titles, std::vector<std::string>{"Please select folder:"});
  EXPECT_EQ(fake.folderPicker.startFolders, std::vector<std::string>{"D:\\Books"});
  // Extension is written even though the picker was cancelled, while LastFolder keeps the seeded
  // value.
  EXPECT_EQ(fake.settings.values["Extension"], "pdf");
  EXPECT_EQ(fake.settings.values["LastFolder"], "D:\\Books");
  EXPECT_EQ(fake.list.count(), 0);
  // Nothing is scanned, so the pointer is never changed.
  EXPECT_TRUE(fake.pointer.windowHistory.empty());
}

TEST_F(AddAllPdfFilesInFolderTest, AddsPdfFilesFolderByFolderBreadthFirst) {
  // S holds s.pdf, A and B hold a.pdf and b.pdf, and A1 and B1 hold the deepest files.
  // Breadth-first gives s, a, b, a1, b1, not the depth-first s, a, a1, b, b1.
  for (const char* path : {"C:\\S\\s.pdf", "C:\\S\\A\\A1\\a1.pdf", "C:\\S\\A\\a.pdf",
                           "C:\\S\\B\\B1\\b1.pdf", "C:\\S\\B\\b.pdf"})
    fake.files.addFile(path);
  clickAndChoose("C:\\S");
  EXPECT_EQ(fake.list.texts(),
            (std::vector<std::string>{"C:\\S\\s.pdf", "C:\\S\\A\\a.pdf", "C:\\S\\B\\b.pdf",
                                      "C:\\S\\A\\A1\\a1.pdf", "C:\\S\\B\\B1\\b1.pdf"}));
  EXPECT_EQ(fake.settings.values["LastFolder"], "C:\\S");
  // Exactly two settings are written, Extension before LastFolder.
  EXPECT_EQ(fake.settings.writes, (std::vector<std::string>{"Extension", "LastFolder"}));

  // Clearing the recorded start folders shows that the second press starts at the folder stored by
  // the first. The list keeps its five items and gains five more, because no duplicate check is
  // made.
  fake.folderPicker.startFolders.clear();
  click();
  EXPECT_EQ(fake.folderPicker.startFolders, std::vector<std::string>{"C:\\S"});
  EXPECT_EQ(fake.list.count(), 10) << "the same folder twice adds every file twice";
}

TEST_F(AddAllPdfFilesInFolderTest, TakesPdfNamesInAnyCaseButNotLockFilesOrHiddenArchives) {
  fake.files.addFile("C:\\In\\a.pdf");
  // B.PDF is taken, so the extension test ignores letter case; ~tmp.pdf is left out, and a folder
  // named folder.pdf is not added as a file.
  fake.files.addFile("C:\\In\\B.PDF");
  fake.files.addFile("C:\\In\\c.txt");
  fake.files.addFile("C:\\In\\~tmp.pdf");
  fake.files.addFile("C:\\In\\folder.pdf\\inner.txt");
  struct Case {
    const char* name;
    int attributes;
  };
  // Attribute values are given as plain numbers; by the expected list only the file with 34 is
  // left out, while 2, 33, 36 and 39 are taken.
  for (const Case c : {Case{"hidden-archive.pdf", 34}, Case{"hidden.pdf", 2},
                       Case{"readonly.pdf", 33}, Case{"system.pdf", 36}, Case{"all.pdf", 39}})
    fake.files.addFile(std::string("C:\\In\\") + c.name, c.attributes);
  clickAndChoose("C:\\In");
  EXPECT_EQ(
      fake.list.texts(),
      (std::vector<std::string>{"C:\\In\\a.pdf", "C:\\In\\B.PDF", "C:\\In\\hidden.pdf",
                                "C:\\In\\readonly.pdf", "C:\\In\\system.pdf", "C:\\In\\all.pdf"}));
}

TEST_F(AddAllPdfFilesInFolderTest, WritesFilesOfARootWithOneSeparator) {
  // The root carries value 22, the value that stops a subfolder scan, yet Docs below it is still
  // scanned; each item has a single separator after the root on both path styles.
  fake.files.addFolder("C:\\", 22);
  fake.files.addFile("C:\\top.pdf");
  fake.files.addFile("C:\\Docs\\doc.pdf");
  clickAndChoose("C:\\");
  EXPECT_EQ(fake.list.texts(), (std::vector<std::string>{"C:\\top.pdf", "C:\\Docs\\doc.pdf"}));

  FakePlatform posix(PathStyle::Posix);
  posix.files.addFile("/top.pdf");
  posix.files.addFile("/home/doc.pdf");
  posix.folderPicker.result = "/";
  AddAllPdfFilesInFolder(posix.platform(), posix.controls());
  EXPECT_EQ(posix.list.texts(), (std::vector<std::string>{"/top.pdf", "/home/doc.pdf"}));
}

TEST_F(AddAllPdfFilesInFolderTest, AddsTheFilesOfASystemStartFolderButNotOfItsSubfolders) {
  // A start folder with value 22 gives its own files, but none of its subfolders is scanned, so
  // below.pdf never appears.
  fake.files.addFolder("C:\\Sys", 22);
  fake.files.addFile("C:\\Sys\\own.pdf");
  fake.files.addFile("C:\\Sys\\Below\\below.pdf");
  fake.files.addFolder("C:\\Sys\\Below\\Skipped", 1046);
  clickAndChoose("C:\\Sys");
  EXPECT_EQ(fake.list.texts(), std::vector<std::string>{"C:\\Sys\\own.pdf"});
}

TEST_F(AddAllPdfFilesInFolderTest, SkipsAnUnreadableFolderWithoutAMessage) {
  fake.files.addFile("C:\\S\\Denied\\x.pdf");
  fake.files.addFile("C:\\S\\Fine\\y.pdf");
  // Permission denied on one subfolder drops it and its files without a message box, while its
  // sibling is still scanned.
  fake.files.failFolder("C:\\S\\Denied", error_number::kPermissionDenied);
  clickAndChoose("C:\\S");
  EXPECT_EQ(fake.list.texts(), std::vector<std::string>{"C:\\S\\Fine\\y.pdf"});
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(AddAllPdfFilesInFolderTest, ShowsTheHourglassWhileScanningAndLetsEventsRun) {
  fake.files.addFile("C:\\S\\A\\a.pdf");
  std::vector<int> pointerDuringPasses;
  // Runs on every pass of the event loop the scan allows and records the window pointer at that
  // moment.
  fake.events.onPass = [&] { pointerDuringPasses.push_back(fake.pointer.window); };
  clickAndChoose("C:\\S");
  // The pointer turns busy once before the scan and back to default once after it, with no other
  // shape in between.
  EXPECT_EQ(fake.pointer.windowHistory, (std::vector<int>{pointer::kBusy, pointer::kDefault}));
  ASSERT_FALSE(pointerDuringPasses.empty());
  EXPECT_EQ(pointerDuringPasses, std::vector<int>(pointerDuringPasses.size(), pointer::kBusy));
}

TEST_F(AddAllPdfFilesInFolderTest, ReportsAFileItCannotExamineAndGoesOn) {
  fake.files.addFile("C:\\S\\odd.pdf");
  fake.files.addFile("C:\\S\\next.pdf");
  // Reading odd.pdf's attributes fails, which must give exactly one message box naming the failure
  // and the command.
  fake.files.failAttributes("C:\\S\\odd.pdf", error_number::kPathFileAccessError);
  clickAndChoose("C:\\S");
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].caption, "Application Error");
  EXPECT_EQ(fake.messages.shown[0].text,
            "Simulated failure\r\nin Pelvaro2021/08/31.Form1.PushButton3_Click at line "
            "134\r\rPlease email screenshot of this message to " +
                std::string(kSupportAddress));
  // A failed test goes on with what it guards: the file that opened is added.
  EXPECT_EQ(fake.list.texts(), (std::vector<std::string>{"C:\\S\\odd.pdf", "C:\\S\\next.pdf"}));
  // The pointer is restored to default even after the error.
  EXPECT_EQ(fake.pointer.window, pointer::kDefault);
}

}  // namespace
}  // namespace qv
