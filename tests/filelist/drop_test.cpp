/*
 * Tests dropping onto the file list. DragOverEffect decides whether a drag may drop. DropOnList
 * appends each dropped path in the dropped order: a file or an unreadable path goes in as its own
 * text, and a folder is scanned for doc and docx documents under the same breadth-first, attribute
 * and error rules as the folder command. IsDroppedDocumentName's extension rule is checked on its
 * own. Drop data is a pair of a has-file-list flag and the list of paths.
 */
#include "filelist/drop.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

class DropTest : public ::testing::Test {
 protected:
  // The first member of the drop data says the data carries a file list; drop always sets it to
  // true.
  void drop(const Texts& paths) { DropOnList(fake.platform(), fake.list, {true, paths}); }
  FakePlatform fake;
};

TEST(DragOverEffect, RefusesAnythingButAFileList) {
  // Without a file list the effect is none, whatever effect is requested; with one, the requested
  // effect comes back unchanged.
  EXPECT_EQ(DragOverEffect({false, {}}, 1), kDropEffectNone);
  EXPECT_EQ(DragOverEffect({false, {"C:\\a.pdf"}}, 3), kDropEffectNone);
  EXPECT_EQ(DragOverEffect({true, {"C:\\a.pdf"}}, 1), 1);
  EXPECT_EQ(DragOverEffect({true, {"C:\\a.pdf"}}, 2), 2);
}

TEST_F(DropTest, DataWithoutAFileListAddsNothing) {
  fake.files.addFile("C:\\In\\a.pdf");
  // The paths are present, but the false flag alone stops the drop.
  DropOnList(fake.platform(), fake.list, {false, {"C:\\In\\a.pdf"}});
  EXPECT_EQ(fake.list.count(), 0);
}

TEST_F(DropTest, FilesAreAppendedUnchangedInTheDroppedOrder) {
  fake.files.addFile("C:\\In\\report.pdf");
  fake.files.addFile("C:\\In\\notes.txt");
  // The shortcut need not exist, and a doubled separator stays as it is.
  drop({"C:\\In\\report.pdf", "C:\\In\\notes.txt", "C:\\In\\\\Guide.lnk"});
  EXPECT_EQ(fake.list.texts(),
            (Texts{"C:\\In\\report.pdf", "C:\\In\\notes.txt", "C:\\In\\\\Guide.lnk"}));
}

TEST_F(DropTest, FolderAddsItsDocDocuments) {
  // Only a.doc, B.DOCX and doc are kept: the text after the last dot must be doc or docx in any
  // case, and a name without a dot counts as a whole. ~$a.doc is left out despite its extension,
  // and e.docm does not qualify.
  for (const char* name : {"a.doc", "B.DOCX", "c.pdf", "~$a.doc", "notes.doc.bak", "doc", "e.docm"})
    fake.files.addFile(std::string("C:\\Drop\\") + name);
  drop({"C:\\Drop"});
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\Drop\\a.doc", "C:\\Drop\\B.DOCX", "C:\\Drop\\doc"}));
}

TEST_F(DropTest, FolderScanKeepsTheFolderScanRules) {
  fake.files.addFile("C:\\Drop\\top.doc");
  fake.files.addFile("C:\\Drop\\shown.doc", attribute::kHidden);
  fake.files.addFile("C:\\Drop\\hidden.doc", attribute::kHidden | attribute::kArchive);
  fake.files.addFile("C:\\Drop\\A\\deep.docx");
  fake.files.addFile("C:\\Drop\\B\\wide.doc");
  fake.files.addFile("C:\\Drop\\A\\A1\\deeper.doc");
  // Sys has value 22, so its contents are skipped. Locked fails with permission denied and is
  // dropped silently. A file with kHidden alone is kept, while hidden plus archive is not.
  fake.files.addFolder("C:\\Drop\\Sys", 22);
  fake.files.addFile("C:\\Drop\\Sys\\skipped.doc");
  fake.files.addFolder("C:\\Drop\\Locked");
  fake.files.addFile("C:\\Drop\\Locked\\unread.doc");
  fake.files.failFolder("C:\\Drop\\Locked", error_number::kPermissionDenied);
  drop({"C:\\Drop"});
  // The dropped folder's own files come first, then level one (A, B), then A1.
  EXPECT_EQ(fake.list.texts(),
            (Texts{"C:\\Drop\\top.doc", "C:\\Drop\\shown.doc", "C:\\Drop\\A\\deep.docx",
                   "C:\\Drop\\B\\wide.doc", "C:\\Drop\\A\\A1\\deeper.doc"}));
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(DropTest, FilesAndFoldersKeepTheDroppedOrder) {
  fake.files.addFile("C:\\Drop\\a.doc");
  fake.files.addFile("C:\\In\\report.pdf");
  // A dropped folder's documents go in at the folder's place in the drop, not after all the files.
  drop({"C:\\In\\report.pdf", "C:\\Drop"});
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\In\\report.pdf", "C:\\Drop\\a.doc"}));
  fake.list.clear();
  drop({"C:\\Drop", "C:\\In\\report.pdf"});
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\Drop\\a.doc", "C:\\In\\report.pdf"}));
}

TEST_F(DropTest, EachDroppedFolderIsScannedOnItsOwn) {
  fake.files.addFile("C:\\One\\a.doc");
  fake.files.addFile("C:\\Two\\b.doc");
  fake.files.addFile("C:\\Three\\c.doc");
  drop({"C:\\One", "C:\\Two", "C:\\Three"});
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\One\\a.doc", "C:\\Two\\b.doc", "C:\\Three\\c.doc"}));
}

TEST_F(DropTest, FolderDroppedTwiceAddsItsDocumentsTwice) {
  fake.files.addFile("C:\\One\\a.doc");
  drop({"C:\\One"});
  drop({"C:\\One"});
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\One\\a.doc", "C:\\One\\a.doc"}));
}

TEST_F(DropTest, RootsAndUnreadablePathsAreTakenAsFiles) {
  fake.files.addFile("C:\\a.doc");
  fake.files.addFile("C:\\Odd\\b.doc");
  fake.files.failAttributes("C:\\Odd", error_number::kPermissionDenied);
  // A root and a path whose attributes cannot be read are not scanned; each is appended as its own
  // text, like a file.
  drop({"C:\\", "C:\\Odd"});
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\", "C:\\Odd"}));
}

TEST_F(DropTest, DocumentWhoseAttributesCannotBeReadIsStillAdded) {
  fake.files.addFile("C:\\Drop\\a.doc");
  // Inside a scanned folder, failing attributes on a document do not keep it out.
  fake.files.failAttributes("C:\\Drop\\a.doc", error_number::kPermissionDenied);
  drop({"C:\\Drop"});
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\Drop\\a.doc"}));
}

TEST(IsDroppedDocumentName, TakesTheTextAfterTheLastDot) {
  struct Case {
    const char* name;
    bool document;
  };
  // .doc counts as a document because the text after its last dot is doc; a. has an empty
  // extension and docs is a different word.
  for (const Case& c :
       {Case{"a.doc", true}, Case{"B.DOCX", true}, Case{"doc", true}, Case{"DocX", true},
        Case{"x.Doc", true}, Case{"a.doc.bak", false}, Case{"a.pdf", false}, Case{"a.", false},
        Case{"docs", false}, Case{".doc", true}})
    EXPECT_EQ(IsDroppedDocumentName(c.name), c.document) << c.name;
}

}  // namespace
}  // namespace qv
