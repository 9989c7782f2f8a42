#include "convert/batch_run.h"

#include <gtest/gtest.h>

#include <set>

#include "common/command_line.h"
#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

constexpr char kTemp[] = R"(C:\Tmp)";
constexpr char kPdfTool[] = R"(C:\Tmp\doctopdf-3rdparty.exe)";
constexpr char kEpubTool[] = R"(C:\Tmp\DocToEpub.exe)";
constexpr char kLibrary[] = R"(C:\Tmp\Aspose.Words.dll)";

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Stands in for the two tools: the PDF-to-DOC tool exits with 1 for the
// sources named in `unreadable`; the DOC-to-EPUB tool writes the EPUB at its
// second argument unless its first is named in `writesNothing`.
class BatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.messages.setApplicationTitle("Quillvane");
    fake.environment.variables["TEMP"] = kTemp;
    fake.files.addFolder(kTemp);
    fake.files.addFolder(R"(C:\Out)");
    fake.files.addFolder(R"(C:\In)");
    fake.resources.files = {
        {101, Bytes("epub tool")}, {102, Bytes("library")}, {103, Bytes("pdf tool")}};
    fake.output.folder = R"(C:\Out)";
    fake.processes.onStart = [this](const std::string& commandLine) { runTool(commandLine); };
  }

  void runTool(const std::string& commandLine) {
    const std::vector<std::string> argv = SplitCommandLine(commandLine);
    runs.push_back(argv);
    if (argv[0] == kPdfTool) {
      const std::string source = argv[1].substr(std::string("--src=").size());
      if (unreadable.count(FileNameOf(source, PathStyle::Windows)))
        fake.processes.scripts.push_front({0, 1, 0});
    } else if (argv[0] == kEpubTool && !writesNothing.count(argv[1])) {
      fake.files.writeFile(argv[2], Bytes("epub of " + argv[1]));
    }
  }

  void add(std::initializer_list<const char*> paths) {
    for (const char* path : paths) fake.list.append(path);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const ShownMessage& shown : fake.messages.shown) texts.push_back(shown.text);
    return texts;
  }
  std::vector<std::string> startedPrograms() const {
    std::vector<std::string> programs;
    for (const auto& argv : runs) programs.push_back(argv[0]);
    return programs;
  }

  FakePlatform fake{PathStyle::Windows};
  Platform platform = fake.platform();
  WindowControls controls = fake.controls();
  BatchRun run{platform, controls};
  std::vector<std::vector<std::string>> runs;
  std::set<std::string> unreadable;
  std::set<std::string> writesNothing;
};

TEST_F(BatchRunTest, EmptyListSaysNoFilesAddedAndWritesNothing) {
  run.start();
  EXPECT_EQ(messages(), std::vector<std::string>{"No files added."});
  EXPECT_EQ(fake.messages.shown[0].caption, "Quillvane");
  EXPECT_EQ(fake.messages.shown[0].icon, MessageIcon::None);
  EXPECT_TRUE(fake.files.childrenOf(kTemp).empty());
  EXPECT_TRUE(fake.pointer.windowHistory.empty());
  EXPECT_FALSE(run.isConverting());
}

TEST_F(BatchRunTest, Option1WithoutAnExistingFolderConvertsNothing) {
  add({R"(C:\In\a.pdf)"});
  for (const char* folder : {R"(C:\Nowhere)", "", R"(C:\In\a.pdf)"}) {
    fake.messages.shown.clear();
    fake.output.folder = folder;
    run.start();
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Folder does not exist. Please select another folder."})
        << folder;
  }
  EXPECT_TRUE(fake.files.childrenOf(kTemp).empty());
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(run.isConverting());
}

TEST_F(BatchRunTest, Option2ConvertsBesideTheSourceWhateverTheFolderBox) {
  add({R"(C:\In\My Book.pdf)"});
  fake.output.option1 = false;
  fake.output.option2 = true;
  fake.output.folder = R"(C:\Nowhere)";
  run.start();
  EXPECT_EQ(
      fake.processes.started,
      (std::vector<std::string>{
          R"("C:\Tmp\doctopdf-3rdparty.exe" --src="C:\In\My Book.pdf" --mode=1 --dest="My Book.doc")",
          R"("C:\Tmp\DocToEpub.exe" "My Book.doc" "C:\In\My Book.epub")"}));
  EXPECT_EQ(fake.processes.styles, (std::vector<int>{0, 0}));
  EXPECT_EQ(messages(), std::vector<std::string>{"Done."});
}

TEST_F(BatchRunTest, StemsAndOutputPaths) {
  struct Case {
    const char* source;
    bool beside;
    const char* folder;
    const char* intermediate;
    const char* output;
  };
  const Case cases[] = {
      {R"(C:\In\report.pdf)", false, R"(C:\Out)", "report.doc", R"(C:\Out\report.epub)"},
      {R"(C:\In\report.pdf)", false, R"(C:\Out\)", "report.doc", R"(C:\Out\report.epub)"},
      {R"(C:\In\report.pdf)", true, "", "report.doc", R"(C:\In\report.epub)"},
      {R"(C:\In\a.b.PDF)", false, R"(C:\Out)", "a.b.doc", R"(C:\Out\a.b.epub)"},
      {R"(C:\In\name.)", true, "", "name.doc", R"(C:\In\name.epub)"},
      {R"(C:\In\notes)", true, "", "doc", R"(C:\In\epub)"},
      {R"(\\srv\share\r.pdf)", true, "", "r.doc", R"(\\srv\share\r.epub)"},
      {R"(C:\In\r.pdf)", false, R"(\\srv\share)", "r.doc", R"(\\srv\share\r.epub)"},
  };
  fake.files.addFolder(R"(\\srv\share)");
  for (const Case& c : cases) {
    fake.list.clear();
    runs.clear();
    add({c.source});
    fake.output.option1 = !c.beside;
    fake.output.option2 = c.beside;
    if (!c.beside) fake.output.folder = c.folder;
    run.start();
    ASSERT_EQ(runs.size(), 2u) << c.source;
    EXPECT_EQ(runs[0][3], std::string("--dest=") + c.intermediate) << c.source;
    EXPECT_EQ(runs[1], (std::vector<std::string>{kEpubTool, c.intermediate, c.output})) << c.source;
  }
}

TEST_F(BatchRunTest, BarShowsEachFileAndReturnsToIdle) {
  add({R"(C:\In\a.pdf)", R"(C:\In\b.pdf)", R"(C:\In\c.pdf)"});
  run.start();
  const std::vector<double>& values = fake.progressBar.values;
  ASSERT_EQ(values.size(), 4u);
  EXPECT_DOUBLE_EQ(values[0], 100.0 / 3);
  EXPECT_DOUBLE_EQ(values[1], 200.0 / 3);
  EXPECT_DOUBLE_EQ(values[2], 100);
  EXPECT_EQ(values[3], 0);
  EXPECT_EQ(fake.progressBar.texts,
            (std::vector<std::string>{"Processing: a.pdf", "Processing: a.pdf", "Processing: a.pdf",
                                      "Processing: b.pdf", "Processing: b.pdf", "Processing: b.pdf",
                                      "Processing: c.pdf", "Processing: c.pdf", "Processing: c.pdf",
                                      "Progress Bar"}));
  EXPECT_EQ(fake.pointer.windowHistory,
            (std::vector<int>{pointer::kBusy, pointer::kBusy, pointer::kBusy, pointer::kBusy,
                              pointer::kDefault}));
}

TEST_F(BatchRunTest, SecondClickDuringARunDoesNothing) {
  add({R"(C:\In\a.pdf)", R"(C:\In\b.pdf)"});
  fake.events.onPass = [this] {
    EXPECT_TRUE(run.isConverting());
    run.start();
  };
  run.start();
  fake.events.onPass = nullptr;
  EXPECT_EQ(runs.size(), 4u);
  EXPECT_EQ(messages(), std::vector<std::string>{"Done."});
  EXPECT_FALSE(run.isConverting());
}

TEST_F(BatchRunTest, ListIsUnchangedAndToolsAreGoneAfterARun) {
  add({R"(C:\In\b.pdf)", R"(C:\In\a.pdf)", R"(C:\In\b.pdf)"});
  int toolsPresentAtEveryStart = 0;
  fake.processes.onStart = [&](const std::string& commandLine) {
    toolsPresentAtEveryStart +=
        fake.files.content(kPdfTool) == "pdf tool" &&
        fake.files.content(kEpubTool) == "epub tool" && fake.files.content(kLibrary) == "library" &&
        fake.files.isExecutable(kPdfTool) && fake.files.isExecutable(kEpubTool);
    runTool(commandLine);
  };
  for (int round = 1; round <= 2; ++round) {
    run.start();
    EXPECT_EQ(fake.list.texts(),
              (std::vector<std::string>{R"(C:\In\b.pdf)", R"(C:\In\a.pdf)", R"(C:\In\b.pdf)"}));
    EXPECT_TRUE(fake.files.childrenOf(kTemp).empty()) << "round " << round;
  }
  EXPECT_EQ(toolsPresentAtEveryStart, 12);
}

TEST_F(BatchRunTest, ExistingToolFileIsUsedUnchangedAndDeletedEvenWhenReadOnly) {
  fake.files.addFile(kEpubTool, attribute::kReadOnly | attribute::kArchive, "older tool");
  add({R"(C:\In\a.pdf)"});
  std::string toolAtSecondStep;
  fake.processes.onStart = [&](const std::string& commandLine) {
    toolAtSecondStep = fake.files.content(kEpubTool);
    runTool(commandLine);
  };
  run.start();
  EXPECT_EQ(toolAtSecondStep, "older tool");
  EXPECT_FALSE(fake.files.exists(kEpubTool));
  EXPECT_EQ(messages(), std::vector<std::string>{"Done."});
}

TEST_F(BatchRunTest, ToolFileInUseStaysWithoutAMessage) {
  add({R"(C:\In\a.pdf)"});
  fake.processes.onStart = [&](const std::string& commandLine) {
    if (fake.files.exists(kLibrary)) fake.files.lockFile(kLibrary);
    runTool(commandLine);
  };
  run.start();
  EXPECT_TRUE(fake.files.exists(kLibrary));
  EXPECT_FALSE(fake.files.exists(kPdfTool));
  EXPECT_EQ(messages(), std::vector<std::string>{"Done."});
}

TEST_F(BatchRunTest, AccountNamesTheFilesThatWereNotConverted) {
  add({R"(C:\In\good.pdf)", R"(C:\In\broken.pdf)", R"(C:\In\silent.pdf)"});
  fake.files.addFile(R"(C:\Out\broken.epub)", attribute::kArchive, "a good older EPUB");
  fake.files.addFile(R"(C:\Out\silent.epub)", attribute::kArchive, "stale");
  unreadable = {"broken.pdf"};
  writesNothing = {"silent.doc"};
  run.start();
  // The second tool never sees the intermediate of a failed first step.
  EXPECT_EQ(startedPrograms(),
            (std::vector<std::string>{kPdfTool, kEpubTool, kPdfTool, kPdfTool, kEpubTool}));
  EXPECT_EQ(fake.files.content(R"(C:\Out\broken.epub)"), "a good older EPUB");
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Done.\r\r2 of 3 files were not converted:\rbroken.pdf\rsilent.pdf"});
}

TEST_F(BatchRunTest, ToolThatCannotStartCountsAsNotConverted) {
  add({R"(C:\In\a.pdf)"});
  fake.processes.onStart = nullptr;
  fake.processes.scripts = {{0, 0, 2}};
  run.start();
  EXPECT_EQ(fake.processes.started.size(), 1u);
  EXPECT_EQ(messages(), std::vector<std::string>{"Done.\r\r1 of 1 file was not converted:\ra.pdf"});
}

TEST_F(BatchRunTest, ListEmptiedDuringARunEndsTheRunNormally) {
  add({R"(C:\In\a.pdf)", R"(C:\In\b.pdf)", R"(C:\In\c.pdf)"});
  fake.processes.onStart = [&](const std::string& commandLine) {
    runTool(commandLine);
    fake.list.clear();
    fake.list.append(R"(C:\In\late.pdf)");
  };
  run.start();
  // Position 1 was converted; 2 and 3 no longer existed when their turn came.
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_EQ(messages(), std::vector<std::string>{"Done."});
  EXPECT_FALSE(run.isConverting());
}

TEST_F(BatchRunTest, OutputChoiceIsReadAfreshForEveryFile) {
  add({R"(C:\In\a.pdf)", R"(C:\In\b.pdf)"});
  fake.processes.onStart = [&](const std::string& commandLine) {
    runTool(commandLine);
    fake.output.option1 = false;
    fake.output.option2 = true;
  };
  run.start();
  EXPECT_EQ(runs[1][2], R"(C:\In\a.epub)");
  EXPECT_EQ(runs[3][2], R"(C:\In\b.epub)");
}

TEST_F(BatchRunTest, FailedStepsAreReportedWithTheirLineAndTheRunGoesOn) {
  add({R"(C:\In\a.pdf)"});
  fake.resources.files.erase(102);
  fake.files.failWrites(error_number::kPermissionDenied);
  fake.processes.onStart = nullptr;
  run.start();
  const std::vector<std::string> shown = messages();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0],
            "Permission denied\r\nin Pelvaro2021/08/31.Form1.PushButton2_Click at line 112\r\r"
            "Please email screenshot of this message to support@quillvane.example");
  EXPECT_NE(shown[1].find("Resource with identifier not found\r\nin "
                          "Pelvaro2021/08/31.Form1.PushButton2_Click at line 114\r\r"),
            std::string::npos);
  EXPECT_NE(shown[2].find("at line 120"), std::string::npos);
  EXPECT_EQ(fake.messages.shown[2].caption, "Application Error");
  EXPECT_EQ(shown[3], "Done.\r\r1 of 1 file was not converted:\ra.pdf");
  EXPECT_EQ(fake.processes.started.size(), 2u);
  EXPECT_FALSE(run.isConverting());
}

TEST_F(BatchRunTest, PlantedToolIsReportedAndNeverRun) {
  fake.files.addFile(kPdfTool, attribute::kArchive, "someone else's program");
  fake.files.makeForeign(kPdfTool);
  add({R"(C:\In\a.pdf)"});
  run.start();
  EXPECT_TRUE(runs.empty());
  const std::vector<std::string> shown = messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(shown[0].find("at line 120"), std::string::npos);
  EXPECT_NE(shown[0].find(kPdfTool), std::string::npos);
  EXPECT_NE(shown[1].find("at line 152"), std::string::npos);
  EXPECT_EQ(shown[2], "Done.\r\r1 of 1 file was not converted:\ra.pdf");
}

}  // namespace
}  // namespace qv
