/*
 * Tests GetSubDirectories2016, which extends a FolderQueue in place from its start entry with
 * every subfolder, breadth-first, each entry ending in a separator. It also tests HasUnsafeChars,
 * which decides which folder names the scan skips. The scan lets events run between its steps, so
 * a test can change the fake tree mid-scan through onPass. Unreadable folders are dropped
 * silently, whereas a folder that vanishes after it was examined is reported once and the scan
 * goes on.
 */
#include "filelist/folder_scan.h"

#include <gtest/gtest.h>

#include "common/error_report.h"

#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

// Seeds the queue with the start folder alone; with recurse false only the start folder's direct
// subfolders are appended.
FolderQueue Scan(FakePlatform& fake, const std::string& start, bool recurse = true) {
  FolderQueue queue{start};
  GetSubDirectories2016(fake.platform(), queue, recurse);
  return queue;
}

TEST(GetSubDirectories2016, ListsFoldersBreadthFirstInListingOrder) {
  FakePlatform fake;
  fake.files.addFolder("C:\\S\\A\\A1");
  fake.files.addFolder("C:\\S\\A\\A1\\A11");
  fake.files.addFolder("C:\\S\\B\\B1");
  // A and B, at level one, come before A1 and B1; A11, at level three, comes last.
  EXPECT_EQ(Scan(fake, "C:\\S\\"),
            (FolderQueue{"C:\\S\\", "C:\\S\\A\\", "C:\\S\\B\\", "C:\\S\\A\\A1\\", "C:\\S\\B\\B1\\",
                         "C:\\S\\A\\A1\\A11\\"}));
  EXPECT_EQ(Scan(fake, "C:\\S\\", false), (FolderQueue{"C:\\S\\", "C:\\S\\A\\", "C:\\S\\B\\"}));
}

TEST(GetSubDirectories2016, SkipsSystemFoldersByTheirWholeAttributeValue) {
  struct Case {
    int attributes;
    bool scanned;
  };
  // Only 22 and 1046 skip a folder with its subtree; 54, 18, 20, 23 and 1040 are scanned, so the
  // comparison is on the whole value, not on single bits.
  for (const Case c : {Case{22, false}, Case{1046, false}, Case{54, true}, Case{18, true},
                       Case{20, true}, Case{23, true}, Case{1040, true}}) {
    FakePlatform fake;
    fake.files.addFolder("C:\\S\\X", c.attributes);
    fake.files.addFolder("C:\\S\\X\\Deep");
    const FolderQueue expected = c.scanned
                                     ? FolderQueue{"C:\\S\\", "C:\\S\\X\\", "C:\\S\\X\\Deep\\"}
                                     : FolderQueue{"C:\\S\\"};
    EXPECT_EQ(Scan(fake, "C:\\S\\"), expected) << "attributes " << c.attributes;
  }
}

TEST(GetSubDirectories2016, ListsARootAndKeepsAStartFolderWithSystemAttributes) {
  FakePlatform fake;
  fake.files.addFolder("C:\\", 22);
  fake.files.addFolder("C:\\Docs");
  // A start entry ending in two separators keeps them, Docs is appended straight after them, and
  // the root's value 22 does not stop the scan.
  EXPECT_EQ(Scan(fake, "C:\\\\"), (FolderQueue{"C:\\\\", "C:\\\\Docs\\"}));

  fake.files.addFolder("C:\\Sys", 22);
  fake.files.addFolder("C:\\Sys\\Below");
  // A start folder with value 22 stays in the queue, but none of its subfolders is added.
  EXPECT_EQ(Scan(fake, "C:\\Sys\\"), FolderQueue{"C:\\Sys\\"});
}

TEST(GetSubDirectories2016, SkipsUnsafeAndOverlongNamesWithTheirSubtrees) {
  FakePlatform fake;
  const std::string longest(259, 'n');
  // Names with a question mark, a control code or bytes that are not valid UTF-8 are skipped
  // together with everything below them, and so is a 260-character name. The valid UTF-8 name is
  // kept.
  for (const std::string& name :
       {std::string("what?"), std::string("tab\there"), std::string("del\x7f"),
        std::string("nel\xc2\x85"), std::string("latin1\xe9"), std::string(260, 'n'), longest}) {
    fake.files.addFolder("C:\\S\\" + name + "\\Below");
  }
  fake.files.addFolder("C:\\S\\caf\xc3\xa9");
  // The 259-character name is kept, but its own path is too long to list.
  EXPECT_EQ(Scan(fake, "C:\\S\\"),
            (FolderQueue{"C:\\S\\", "C:\\S\\" + longest + "\\", "C:\\S\\caf\xc3\xa9\\"}));
}

TEST(GetSubDirectories2016, DropsUnreadableFoldersSilentlyAndScansTheirSiblings) {
  FakePlatform fake;
  fake.files.addFolder("C:\\S\\Denied\\Below");
  fake.files.addFolder("C:\\S\\Gone\\Below");
  fake.files.addFolder("C:\\S\\Odd\\Below");
  fake.files.addFolder("C:\\S\\Fine\\Below");
  fake.files.failFolder("C:\\S\\Denied", error_number::kPermissionDenied);
  fake.files.failFolder("C:\\S\\Gone", error_number::kPathNotFound);
  // Permission denied and path not found drop a folder from the queue. The access error keeps Odd
  // but lists nothing below it, and Fine and its child still follow.
  fake.files.failFolder("C:\\S\\Odd", error_number::kPathFileAccessError);
  // Any other failure ends the listing of that folder but keeps the folder.
  EXPECT_EQ(Scan(fake, "C:\\S\\"),
            (FolderQueue{"C:\\S\\", "C:\\S\\Odd\\", "C:\\S\\Fine\\", "C:\\S\\Fine\\Below\\"}));
  EXPECT_TRUE(fake.messages.shown.empty());

  // When the start folder itself is denied, even the start entry is removed and the queue ends
  // empty.
  fake.files.failFolder("C:\\S", error_number::kPermissionDenied);
  EXPECT_EQ(Scan(fake, "C:\\S\\"), FolderQueue{});
}

TEST(GetSubDirectories2016, ReportsAFolderThatVanishesWhileEventsRunAndGoesOn) {
  FakePlatform fake;
  fake.files.addFolder("C:\\S\\A");
  fake.files.addFolder("C:\\S\\B");
  int passes = 0;
  // Passes: S examined, A and B listed, A and B examined, then the one before A
  // is appended, just after A was found to be a folder.
  fake.events.onPass = [&] {
    // From the sixth pass on, reading A's attributes fails; A is already queued and stays, one
    // message box reports it, and B is still taken.
    if (++passes == 6) fake.files.failAttributes("C:\\S\\A", error_number::kPathNotFound);
  };
  EXPECT_EQ(Scan(fake, "C:\\S\\"), (FolderQueue{"C:\\S\\", "C:\\S\\A\\", "C:\\S\\B\\"}));
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text,
            "Path not found\r\nin Drelmont2021/08/31.AddFolder.GetSubDirectories2016 at line "
            "158\r\rPlease email screenshot of this message to " +
                std::string(kSupportAddress));
}

TEST(HasUnsafeChars, RejectsControlCodesQuestionMarksAndBytesThatAreNotText) {
  struct Case {
    std::string name;
    bool unsafe;
  };
  // Empty and plain text, a space, ~ and valid multibyte UTF-8 are safe; ?, codes below space,
  // DEL, control codes encoded in UTF-8, 0xFF and a lone continuation byte are not.
  for (const Case& c :
       {Case{"", false}, Case{"Report 2021.pdf", false},
        Case{"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", false}, Case{"a?b", true}, Case{"\x1f", true},
        Case{" ", false}, Case{"~", false}, Case{"\x7f", true}, Case{"\xc2\x9f", true},
        Case{"\xc2\xa0", false}, Case{"bad\xff", true}, Case{"\x80", true}}) {
    EXPECT_EQ(HasUnsafeChars(c.name), c.unsafe) << c.name;
  }
}

}  // namespace
}  // namespace qv
