#include "app/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/open_site.h"
#include "common/error_report.h"
#include "common/runtime_error.h"
#include "output/output_location.h"
#include "platform/fakes/fake_platform.h"
#include "tests/app/fake_startup_window.h"

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kDesktop[] = R"(C:\Users\Ann\Desktop\)";
constexpr char kProgramFolder[] = R"(C:\Program Files\Quillvane)";

// One start of the program against the fakes, with the output handlers run
// as the window runs them: on a selection from code and on every change of
// the folder text.
struct Startup {
  Startup() {
    fake.output.onOptionClick = [this] {
      if (fake.output.option1)
        Option1_Click(fake.settings, fake.output);
      else
        Option2_Click(fake.settings, fake.output);
    };
    fake.output.onFolderChange = [this] { Text1_Change(fake.settings, fake.output); };
  }

  void load() {
    Platform platform = fake.platform();
    WindowControls controls = fake.controls();
    Form_Load(platform, controls, window, scanSampleFiles);
  }

  std::vector<std::string> errorReports() const {
    std::vector<std::string> texts;
    for (const ShownMessage& shown : fake.messages.shown) {
      EXPECT_EQ(shown.caption, "Application Error");
      EXPECT_EQ(shown.icon, MessageIcon::Warning);
      texts.push_back(shown.text);
    }
    return texts;
  }

  FakePlatform fake;
  FakeStartupWindow window;
  std::function<void()> scanSampleFiles;
};

std::string Report(const std::string& description, int line) {
  return ErrorReportText(description, Form1Tag("Form_Load"), line);
}

TEST(Startup, FirstStartWithAnEmptyStore) {
  Startup start;
  start.load();

  EXPECT_THAT(start.errorReports(), IsEmpty());
  EXPECT_EQ(start.window.caption, "Quillvane Software");
  EXPECT_TRUE(start.window.iconShown);
  EXPECT_FALSE(start.window.buttonFace);
  EXPECT_EQ(start.fake.messages.applicationTitle(), "Quillvane");
  EXPECT_THAT(start.window.columns, ElementsAre(" PDF File(s)"));
  EXPECT_THAT(start.window.widths, ElementsAre(std::pair(1, 7000)));
  EXPECT_EQ(start.fake.list.count(), 0);
  EXPECT_EQ(start.fake.output.folder, kDesktop);
  EXPECT_TRUE(start.fake.output.option1);
  EXPECT_FALSE(start.fake.output.option2);
  EXPECT_TRUE(start.fake.output.frameEnabled);
  EXPECT_EQ(start.fake.settings.values["Output Folder"], kDesktop);
  EXPECT_EQ(start.fake.settings.values["Option1"], "True");
  EXPECT_EQ(start.fake.settings.values["Option2"], "False");
}

TEST(Startup, RestoresTheStoredOutputChoice) {
  struct Case {
    const char* option1;  // nullptr: not stored
    const char* option2;
    bool option1Selected;
    bool option2Selected;
  };
  const Case cases[] = {
      {"True", "False", true, false},
      {"False", "True", false, true},
      {"False", "False", false, false},
      {"false", "TRUE", false, true},
      {"0", "-1", false, true},
      {"1", "0", true, false},
      // Selecting Option1 stores both states before "Option2" is read.
      {"True", "True", true, false},
      {nullptr, "True", true, false},
  };
  for (const Case& c : cases) {
    Startup start;
    if (c.option1) start.fake.settings.values["Option1"] = c.option1;
    if (c.option2) start.fake.settings.values["Option2"] = c.option2;
    start.load();
    const std::string label = std::string(c.option1 ? c.option1 : "-") + "/" + c.option2;
    EXPECT_THAT(start.errorReports(), IsEmpty()) << label;
    EXPECT_EQ(start.fake.output.option1, c.option1Selected) << label;
    EXPECT_EQ(start.fake.output.option2, c.option2Selected) << label;
    EXPECT_EQ(start.fake.output.frameEnabled, c.option1Selected) << label;
  }
}

TEST(Startup, ABadStoredOptionIsReportedAndTheLayoutChoiceStays) {
  Startup start;
  start.fake.settings.values["Option1"] = "Yes";
  start.load();

  EXPECT_THAT(start.errorReports(), ElementsAre(Report("Type mismatch", 138)));
  EXPECT_TRUE(start.fake.output.option1);
  EXPECT_FALSE(start.fake.output.option2);
  EXPECT_TRUE(start.fake.output.frameEnabled);
  EXPECT_EQ(start.fake.settings.values["Option1"], "Yes");
}

TEST(Startup, StoredOutputFolderWinsOverTheDesktop) {
  Startup start;
  start.fake.settings.values["Output Folder"] = R"(D:\Books\)";
  start.load();
  EXPECT_EQ(start.fake.output.folder, R"(D:\Books\)");
}

TEST(Startup, WithoutADesktopFolderTheFolderBoxStaysEmpty) {
  Startup start;
  start.fake.folders.desktopPath = "";
  start.fake.settings.values["Output Folder"] = R"(D:\Books\)";
  start.load();

  EXPECT_THAT(start.errorReports(), ElementsAre(Report("Invalid procedure call or argument", 136)));
  EXPECT_EQ(start.fake.output.folder, "");
  EXPECT_EQ(start.fake.settings.values["Output Folder"], R"(D:\Books\)");
  EXPECT_TRUE(start.fake.output.option1);
}

TEST(Startup, SampleScanRunsWhileNoRecordIsStored) {
  struct Case {
    const char* stored;      // nullptr: not stored
    const char* scanStores;  // what each scan stores
    int scans;
  };
  const Case cases[] = {
      {nullptr, "", 2},  // an empty Samples folder: scanned twice, again next start
      {nullptr, "record", 1},
      {"", "record", 1},
      {"record", "other", 0},
  };
  for (const Case& c : cases) {
    Startup start;
    if (c.stored) start.fake.settings.values["Snapshot"] = c.stored;
    int scans = 0;
    start.scanSampleFiles = [&] {
      ++scans;
      start.fake.settings.save("Snapshot", c.scanStores);
    };
    start.load();
    EXPECT_EQ(scans, c.scans) << (c.stored ? c.stored : "-") << " / " << c.scanStores;
    EXPECT_THAT(start.errorReports(), IsEmpty());
  }
}

TEST(Startup, AFailedSampleScanIsReportedAndTriedOnceMore) {
  Startup start;
  int scans = 0;
  start.scanSampleFiles = [&] {
    if (++scans == 1) throw PermissionDenied();
    start.fake.settings.save("Snapshot", "record");
  };
  start.load();

  EXPECT_EQ(scans, 2);
  EXPECT_THAT(start.errorReports(), ElementsAre(Report("Permission denied", 110)));
  EXPECT_EQ(start.fake.output.folder, kDesktop);
}

TEST(Startup, HandPointerImageIsLoadedWhenPresent) {
  const std::string image = std::string(kProgramFolder) + R"(\HAND-M.CUR)";
  Startup with;
  with.fake.files.addFile(image);
  with.load();
  EXPECT_EQ(with.fake.pointer.windowImage, image);

  Startup without;
  without.load();
  EXPECT_EQ(without.fake.pointer.windowImage, "");
  EXPECT_THAT(without.errorReports(), IsEmpty());
}

TEST(Startup, SkinFileTurnsTheWindowToButtonFace) {
  const std::string skin = std::string(kProgramFolder) + R"(\x\o.cjs)";
  Startup withFile;
  withFile.fake.files.addFile(skin);
  withFile.load();
  EXPECT_TRUE(withFile.window.buttonFace);

  Startup withFolderOfThatName;
  withFolderOfThatName.fake.files.addFolder(skin);
  withFolderOfThatName.load();
  EXPECT_FALSE(withFolderOfThatName.window.buttonFace);
}

TEST(Startup, OpensTheMakersSiteOnADrawOfSeven) {
  struct Case {
    double random;
    bool opens;
  };
  const Case cases[] = {{0.06, true},  {0.0699, true}, {0.05999, false},
                        {0.07, false}, {0.0, false},   {0.9999, false}};
  for (const Case& c : cases) {
    Startup start;
    start.fake.clock.seconds = 45296.5;
    start.fake.random.value = c.random;
    start.load();
    EXPECT_THAT(start.fake.random.seeds, ElementsAre(45296.5));
    if (c.opens)
      EXPECT_THAT(start.fake.shell.opened, ElementsAre(kMakerSiteAddress)) << c.random;
    else
      EXPECT_THAT(start.fake.shell.opened, IsEmpty()) << c.random;
  }
}

}  // namespace
}  // namespace qv
