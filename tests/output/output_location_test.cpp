/*
 * Tests the output-location handlers against a fake platform. The option handlers store both
 * option states and enable the folder frame only with Option1, and Text1_Change stores the folder
 * text on every change. ChooseOutputFolder opens a folder picker at the last picked folder and
 * gives a picked folder one trailing separator. The fixture wires the fake's hooks to these
 * handlers, so setting an option or text on the fake runs them.
 */
#include "output/output_location.h"

#include <gtest/gtest.h>

#include "common/error_report.h"

#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

class OutputLocationTest : public ::testing::Test {
 protected:
  OutputLocationTest() {
    // Runs the handler of whichever option is now selected.
    fake.output.onOptionClick = [this] {
      if (fake.output.option1) Option1_Click(fake.settings, fake.output);
      if (fake.output.option2) Option2_Click(fake.settings, fake.output);
    };
    fake.output.onFolderChange = [this] { Text1_Change(fake.settings, fake.output); };
  }
  void pressDots() { ChooseOutputFolder(fake.platform(), fake.output); }

  FakePlatform fake;
};

TEST_F(OutputLocationTest, EachOptionStoresBothStatesAndEnablesTheFolderWithOption1) {
  fake.output.setOption2Selected(true);
  EXPECT_EQ(fake.settings.values["Option1"], "False");
  EXPECT_EQ(fake.settings.values["Option2"], "True");
  EXPECT_FALSE(fake.output.folderFrameEnabled());

  fake.output.setOption1Selected(true);
  EXPECT_EQ(fake.settings.values["Option1"], "True");
  EXPECT_EQ(fake.settings.values["Option2"], "False");
  EXPECT_TRUE(fake.output.folderFrameEnabled());
  // Two selections, each writing Option1 then Option2, give these four writes in order.
  EXPECT_EQ(fake.settings.writes,
            (std::vector<std::string>{"Option1", "Option2", "Option1", "Option2"}));
}

TEST_F(OutputLocationTest, TypingStoresEveryIntermediateText) {
  for (const char* text : {"D", "D:", "D:\\", "", "nowhere at all"})
    fake.output.setFolderText(text);
  // Five changes give five writes, with no check that the text is empty or names a real folder.
  EXPECT_EQ(fake.settings.writes, std::vector<std::string>(5, "Output Folder"));
  EXPECT_EQ(fake.settings.values["Output Folder"], "nowhere at all");
}

TEST_F(OutputLocationTest, CancellingThePickerChangesNothing) {
  fake.output.folder = "E:\\Out\\";
  // The picker starts at LastFolderDot, stored without the separator, not at the text field's
  // value.
  fake.settings.values["LastFolderDot"] = "E:\\Out";
  pressDots();
  EXPECT_EQ(fake.folderPicker.titles, std::vector<std::string>{"Please select folder:"});
  EXPECT_EQ(fake.folderPicker.startFolders, std::vector<std::string>{"E:\\Out"});
  EXPECT_EQ(fake.output.folderText(), "E:\\Out\\");
  // With the picker cancelled, neither the output text nor any setting is written.
  EXPECT_TRUE(fake.settings.writes.empty());
}

TEST_F(OutputLocationTest, AChosenFolderGetsOneTrailingSeparatorAndIsRemembered) {
  struct Case {
    PathStyle style;
    std::string chosen;
    std::string text;
  };
  for (const Case& c : {Case{PathStyle::Windows, "D:\\Books", "D:\\Books\\"},
                        Case{PathStyle::Windows, "C:\\", "C:\\"},
                        Case{PathStyle::Posix, "/home/ann/Books", "/home/ann/Books/"},
                        Case{PathStyle::Posix, "/", "/"}}) {
    FakePlatform fake(c.style);
    // This case's own FakePlatform needs its own hook; without it the text would change but Output
    // Folder would not be stored.
    fake.output.onFolderChange = [&] { Text1_Change(fake.settings, fake.output); };
    fake.folderPicker.result = c.chosen;
    ChooseOutputFolder(fake.platform(), fake.output);
    EXPECT_EQ(fake.output.folderText(), c.text);
    EXPECT_EQ(fake.settings.values["Output Folder"], c.text);
    EXPECT_EQ(fake.settings.values["LastFolderDot"], c.chosen);

    ChooseOutputFolder(fake.platform(), fake.output);
    // The first browse started from the still empty LastFolderDot, the second from the folder just
    // chosen.
    EXPECT_EQ(fake.folderPicker.startFolders, (std::vector<std::string>{"", c.chosen}));
  }
}

TEST_F(OutputLocationTest, APickerFailureIsReportedAtLine100) {
  // A nonzero error number makes the fake picker fail.
  fake.folderPicker.errorNumber = 5;
  fake.output.folder = "E:\\Out\\";
  pressDots();
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text,
            "Simulated failure\r\nin Pelvaro2021/08/31.Form1.PushButton7_Click "
            "at line 100\r\rPlease email screenshot of this message to " +
                std::string(kSupportAddress));
  // The text stays as it was when the picker fails.
  EXPECT_EQ(fake.output.folderText(), "E:\\Out\\");
}

}  // namespace
}  // namespace qv
