#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/form1.h"
#include "common/command_line.h"
#include "convert/process_runner.h"
#include "platform/fakes/fake_platform.h"
#include "platform/qt/qt_platform.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The fixtures are two one-page PDFs made with `mutool create`; the Word
// documents are the document library's fixtures.
const fs::path kFixtures = QV_FIXTURES;
const fs::path kWordFixtures = QV_WORD_FIXTURES;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The window as a person uses it, with the real desktop services except those
// that would wait for a person or touch their settings: message boxes, the
// file dialog, the settings store and the occasional web site are fakes.
class StartConvertingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }

  void SetUp() override {
    std::string pattern = fs::temp_directory_path() / "qv-convert-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    for (const char* folder : {"temp", "work", "in", "out"}) fs::create_directory(root / folder);
    fs::permissions(root / "temp", fs::perms::owner_all, fs::perm_options::replace);
    setenv("TEMP", (root / "temp").c_str(), 1);
    previousFolder = fs::current_path();
    fs::current_path(root / "work");  // where the intermediate documents land
    form.Form_Load();
  }

  void TearDown() override {
    unsetenv("TEMP");
    fs::current_path(previousFolder);
    fs::remove_all(root);
  }

  // Adds the files with "Add PDF File(s)", as the dialog gives several.
  void addWithDialog(const std::vector<std::string>& names) {
    fake.fileDialog.result = (root / "in").string();
    for (const std::string& name : names) fake.fileDialog.result += '\0' + name;
    form.PushButton1->click();
  }

  // Drops the paths on the list, as a file manager does.
  void drop(const std::vector<fs::path>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const fs::path& path : paths)
      urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    mime.setUrls(urls);
    QWidget* viewport = form.ListView1->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }

  void startConverting() {
    fake.messages.shown.clear();
    form.PushButton2->click();
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const ShownMessage& shown : fake.messages.shown) texts.push_back(shown.text);
    return texts;
  }

  // epubcheck's verdict: no error and no warning.
  int epubcheck(const fs::path& epub) {
    return RunAndWait(platform,
                      "\"/usr/bin/java\" -jar \"/usr/share/java/epubcheck.jar\" --failonwarnings " +
                          QuoteArgument(epub.string()),
                      0, {});
  }

  fs::path root;
  fs::path previousFolder;
  QtPlatform desktop;
  FakePlatform fake{PathStyle::Posix};
  Platform platform{desktop.files,     fake.settings,   fake.messages,       fake.fileDialog,
                    fake.folderPicker, desktop.clock,   fake.random,         desktop.events,
                    fake.shell,        desktop.folders, desktop.environment, desktop.processes,
                    desktop.resources};
  Form1 form{platform};
};

TEST_F(StartConvertingTest, ConvertsTwoPdfsIntoValidEpubsInTheChosenFolder) {
  fs::copy_file(kFixtures / "lighthouse.pdf", root / "in" / "lighthouse.pdf");
  fs::copy_file(kFixtures / "bread.pdf", root / "in" / "Notes on \"Bread\".pdf");
  addWithDialog({"lighthouse.pdf", "Notes on \"Bread\".pdf"});
  form.Option1->click();
  form.Text1->setText(QString::fromStdString((root / "out").string()));

  startConverting();

  EXPECT_EQ(messages(), std::vector<std::string>{"Done."});
  const fs::path first = root / "out" / "lighthouse.epub";
  const fs::path second = root / "out" / "Notes on \"Bread\".epub";
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  EXPECT_EQ(epubcheck(first), 0);
  EXPECT_EQ(epubcheck(second), 0);
  EXPECT_TRUE(fs::is_empty(root / "temp"));
  EXPECT_EQ(form.ProgressBar1->value(), 0);
  EXPECT_EQ(form.controls().list.count(), 2);
}

// A folder dropped on the list brings its Word documents, and .doc files
// are often really RTF or a web page: each converts by what it is, through
// both tools, into a valid book.
TEST_F(StartConvertingTest, ADroppedFolderOfWordDocumentsConvertsWhateverEachReallyIs) {
  const fs::path folder = root / "in" / "letters";
  fs::create_directory(folder);
  const std::pair<const char*, const char*> documents[] = {
      {"bee-notes.doc", "bee-notes.doc"},                   // Word 97-2003
      {"pandoc-reference.doc", "pandoc-reference.doc"},     // Word 97-2003
      {"converted/garden-notes.rtf", "garden-letter.doc"},  // RTF
      {"converted/garden-notes.html", "garden-page.doc"},   // a web page
      {"field-guide.docx", "field-guide.docx"},             // DOCX
      {"equations-libreoffice.docx", "equations.docx"},     // with equations
  };
  for (const auto& [fixture, name] : documents)
    fs::copy_file(kWordFixtures / fixture, folder / name);
  drop({folder});
  ASSERT_EQ(form.controls().list.count(), static_cast<int>(std::size(documents)));
  form.Option1->click();
  form.Text1->setText(QString::fromStdString((root / "out").string()));

  startConverting();

  EXPECT_EQ(messages(), std::vector<std::string>{"Done."});
  for (const auto& [fixture, name] : documents) {
    fs::path epub = root / "out" / fs::path(name).replace_extension(".epub");
    ASSERT_TRUE(fs::exists(epub)) << name;
    EXPECT_EQ(epubcheck(epub), 0) << name;
  }
}

TEST_F(StartConvertingTest, IntermediateDocumentNeverCostsTheUserAFile) {
  fs::copy_file(kFixtures / "bread.pdf", root / "in" / "bread.pdf");
  addWithDialog({"bread.pdf"});
  form.Option2->click();
  startConverting();
  ASSERT_EQ(messages(), std::vector<std::string>{"Done."});
  const auto earlierIntermediate = fs::last_write_time(root / "work" / "bread.doc");
  const auto earlierEpub = fs::last_write_time(root / "in" / "bread.epub");

  // The user's own report.doc in the working folder; a PDF that cannot be
  // read, with a good EPUB from an earlier day beside it and an earlier
  // intermediate of the same name that the second tool must not convert.
  fs::copy_file(kFixtures / "lighthouse.pdf", root / "in" / "report.pdf");
  Write(root / "work" / "report.doc", "my own report, not an intermediate");
  Write(root / "in" / "broken.pdf", "%PDF-1.7 this is not a readable document");
  fs::copy_file(root / "work" / "bread.doc", root / "work" / "broken.doc");
  Write(root / "in" / "broken.epub", "a good older book");
  form.controls().list.clear();
  addWithDialog({"report.pdf", "bread.pdf", "broken.pdf"});
  startConverting();

  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Done.\r\r2 of 3 files were not converted:\rreport.pdf\rbroken.pdf"});
  EXPECT_EQ(Read(root / "work" / "report.doc"), "my own report, not an intermediate");
  EXPECT_FALSE(fs::exists(root / "in" / "report.epub"));
  EXPECT_GT(fs::last_write_time(root / "work" / "bread.doc"), earlierIntermediate);
  EXPECT_GT(fs::last_write_time(root / "in" / "bread.epub"), earlierEpub);
  EXPECT_EQ(Read(root / "in" / "broken.epub"), "a good older book");
  EXPECT_TRUE(fs::is_empty(root / "temp"));
}

}  // namespace
}  // namespace qv
