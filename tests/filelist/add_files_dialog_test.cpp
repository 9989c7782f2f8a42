/*
 * Tests AddFilesByDialog, which shows the open-file dialog once and appends the chosen paths to
 * the list in the dialog's order. A result with no zero byte is one path, added unchanged.
 * Otherwise the first part is a folder and each name after a zero is joined to it, with no extra
 * separator after a root that already ends in one. An empty result adds nothing, and a result too
 * large for the buffer shows a hint and adds nothing. Any other failure, from the dialog or from
 * one append, is reported, and the remaining items still go in.
 */
#include "filelist/add_files_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error_report.h"
#include "common/runtime_error.h"
#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The dialog's classic result: the folder, then each name after a zero.
std::string Chosen(const std::string& folder, std::initializer_list<std::string> names) {
  std::string result = folder;
  // '\0' + name builds a std::string, so the zero byte is kept instead of ending the text:
  // ("C:\In", {"a.pdf"}) gives C:\In, a zero, a.pdf.
  for (const std::string& name : names) result += '\0' + name;
  return result;
}

struct AddFiles {
  // Windows path style by default, so names are joined with a backslash.
  explicit AddFiles(PathStyle style = PathStyle::Windows) : fake(style) {}
  std::vector<std::string> run(const std::string& dialogResult) {
    fake.fileDialog.result = dialogResult;
    // Each call shows the dialog once and returns every list text, including texts added earlier.
    Platform platform = fake.platform();
    AddFilesByDialog(platform, fake.list);
    return fake.list.texts();
  }
  FakePlatform fake;
};

TEST(AddFilesByDialog, AppendsTheChoiceInTheDialogsOrder) {
  struct Case {
    const char* what;
    std::string dialogResult;
    std::vector<std::string> items;
  };
  // A typed name of no existing file and names of any extension are added as given, so the handler
  // neither checks the file nor filters by extension.
  const Case cases[] = {
      {"cancel", "", {}},
      {"one file, unchanged", R"(C:\In\\report.pdf)", {R"(C:\In\\report.pdf)"}},
      {"three in a folder",
       Chosen(R"(C:\In)", {"b.pdf", "a.pdf", "c.pdf"}),
       {R"(C:\In\b.pdf)", R"(C:\In\a.pdf)", R"(C:\In\c.pdf)"}},
      {"several in a drive root",
       Chosen(R"(C:\)", {"a.pdf", "b.pdf"}),
       {R"(C:\a.pdf)", R"(C:\b.pdf)"}},
      {"several on a network share",
       Chosen(R"(\\server\share\docs)", {"a.pdf", "b.pdf"}),
       {R"(\\server\share\docs\a.pdf)", R"(\\server\share\docs\b.pdf)"}},
      {"a typed name of no existing file", R"(C:\In\missing.pdf)", {R"(C:\In\missing.pdf)"}},
      {"a name of any extension",
       Chosen(R"(C:\In)", {"notes.txt", "x"}),
       {R"(C:\In\notes.txt)", R"(C:\In\x)"}},
  };
  for (const Case& c : cases) {
    AddFiles add;
    EXPECT_EQ(add.run(c.dialogResult), c.items) << c.what;
    // None of these outcomes, cancel included, shows a message.
    EXPECT_THAT(add.fake.messages.shown, IsEmpty()) << c.what;
  }
}

TEST(AddFilesByDialog, NativePathsCollapseTheRootsSeparator) {
  AddFiles add(PathStyle::Posix);
  EXPECT_THAT(add.run(Chosen("/", {"a.pdf", "b.pdf"})), ElementsAre("/a.pdf", "/b.pdf"));
  AddFiles inFolder(PathStyle::Posix);
  // A name that has its own slash is joined to the folder as it stands.
  EXPECT_THAT(inFolder.run(Chosen("/home/ann/In", {"a.pdf", "sub/b.pdf"})),
              ElementsAre("/home/ann/In/a.pdf", "/home/ann/In/sub/b.pdf"));
}

TEST(AddFilesByDialog, AddsAfterEarlierItemsAndAllowsDuplicates) {
  AddFiles add;
  add.fake.list.append(R"(C:\In\a.pdf)");
  EXPECT_THAT(add.run(Chosen(R"(C:\In)", {"a.pdf", "b.pdf"})),
              ElementsAre(R"(C:\In\a.pdf)", R"(C:\In\a.pdf)", R"(C:\In\b.pdf)"));
  // A single path is appended after the earlier items even though it is already in the list.
  EXPECT_THAT(add.run(R"(C:\In\a.pdf)"),
              ElementsAre(R"(C:\In\a.pdf)", R"(C:\In\a.pdf)", R"(C:\In\b.pdf)", R"(C:\In\a.pdf)"));
}

TEST(AddFilesByDialog, AsksForPdfFilesWithRoomForThirtyThousandCharacters) {
  AddFiles add;
  add.run("");
  ASSERT_EQ(add.fake.fileDialog.requests.size(), 1u);
  const FileOpenRequest& request = add.fake.fileDialog.requests[0];
  EXPECT_EQ(request.title, "Add File(s) - Hold Ctrl to select multiple files");
  EXPECT_EQ(request.filter, "PDF Files (*.pdf)|*.pdf|");
  // The request is pinned exactly: the title, a '|'-separated filter, the flags value and a
  // 30000-character result buffer.
  EXPECT_EQ(request.flags, 2621953);
  EXPECT_EQ(request.maxResultChars, 30000u);
}

TEST(AddFilesByDialog, TooManyFilesShowsTheHintAndAddsNothing) {
  AddFiles add;
  add.fake.list.append(R"(C:\In\a.pdf)");
  add.fake.messages.setApplicationTitle("Quillvane");
  // The fake dialog reports a result too large for its buffer.
  add.fake.fileDialog.tooLarge = true;
  Platform platform = add.fake.platform();
  AddFilesByDialog(platform, add.fake.list);

  EXPECT_THAT(add.fake.list.texts(), ElementsAre(R"(C:\In\a.pdf)"));
  ASSERT_EQ(add.fake.messages.shown.size(), 1u);
  const ShownMessage& shown = add.fake.messages.shown[0];
  // Line breaks are \r; the caption is the application title set above, with an OK button and no
  // icon.
  EXPECT_EQ(shown.text,
            "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" "
            "button.");
  EXPECT_EQ(shown.caption, "Quillvane");
  EXPECT_EQ(shown.buttons, MessageButtons::Ok);
  EXPECT_EQ(shown.icon, MessageIcon::None);
}

// A dialog that fails for another reason.
class FailingDialog : public FileOpenDialog {
 public:
  std::string showOpen(const FileOpenRequest&) override { throw PermissionDenied(); }
};

// A list that refuses one text.
class RefusingList : public FakeList {
 public:
  void append(const std::string& text) override {
    if (text == refused) throw RuntimeError(7, "Out of memory");
    FakeList::append(text);
  }
  std::string refused;
};

TEST(AddFilesByDialog, OtherFailuresAreReportedAndTheHandlerGoesOn) {
  FakePlatform fake;
  FailingDialog failing;
  Platform platform{fake.files,       fake.settings,  fake.messages, failing,    fake.folderPicker,
                    fake.clock,       fake.random,    fake.events,   fake.shell, fake.folders,
                    fake.environment, fake.processes, fake.resources};
  // The dialog's failure becomes one message built by ErrorReportText from the description, the
  // handler's Form1Tag and a number, and nothing is added.
  AddFilesByDialog(platform, fake.list);
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text,
            ErrorReportText("Permission denied", Form1Tag("PushButton1_Click"), 112));
  EXPECT_EQ(fake.list.count(), 0);

  RefusingList list;
  list.refused = R"(C:\In\b.pdf)";
  FakePlatform other;
  other.fileDialog.result = Chosen(R"(C:\In)", {"a.pdf", "b.pdf", "c.pdf"});
  Platform otherPlatform = other.platform();
  AddFilesByDialog(otherPlatform, list);
  // Only the refused middle item is missing; c is still added after the failure, and one report is
  // shown with a different number from the dialog failure.
  EXPECT_THAT(list.texts(), ElementsAre(R"(C:\In\a.pdf)", R"(C:\In\c.pdf)"));
  ASSERT_EQ(other.messages.shown.size(), 1u);
  EXPECT_EQ(other.messages.shown[0].text,
            ErrorReportText("Out of memory", Form1Tag("PushButton1_Click"), 140));
}

}  // namespace
}  // namespace qv
