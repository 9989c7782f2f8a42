// The window's wiring of the output location and "Add All PDF File(s) In
// Folder": real widgets, fake platform.
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/form1.h"
#include "platform/fakes/fake_platform.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

class Form1OutputAndFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override {
    form.Form_Load();
    form.show();
  }

  FakePlatform fake{PathStyle::Posix};
  Platform platform = fake.platform();
  Form1 form{platform};
};

TEST_F(Form1OutputAndFolder, OptionsFolderBoxAndDotsStoreWhatTheyShow) {
  form.Option2->click();
  EXPECT_EQ(fake.settings.values["Option1"], "False");
  EXPECT_EQ(fake.settings.values["Option2"], "True");
  EXPECT_FALSE(form.Text1->isEnabled());
  EXPECT_FALSE(form.PushButton7->isEnabled());
  form.Option1->click();
  EXPECT_EQ(fake.settings.values["Option1"], "True");
  EXPECT_TRUE(form.Text1->isEnabled());

  form.Text1->clear();
  fake.settings.writes.clear();
  for (const char* key : {"/", "o", "u", "t"}) form.Text1->insert(key);
  EXPECT_EQ(fake.settings.writes, std::vector<std::string>(4, "Output Folder"));
  EXPECT_EQ(fake.settings.values["Output Folder"], "/out");

  fake.folderPicker.result = "/home/ann/Books";
  form.PushButton7->click();
  EXPECT_EQ(form.Text1->text().toStdString(), "/home/ann/Books/");
  EXPECT_EQ(fake.settings.values["Output Folder"], "/home/ann/Books/");
  EXPECT_EQ(fake.settings.values["LastFolderDot"], "/home/ann/Books");
}

TEST_F(Form1OutputAndFolder, AddAllPdfFilesInFolderFillsTheList) {
  fake.files.addFile("/in/a.pdf");
  fake.files.addFile("/in/sub/b.PDF");
  fake.folderPicker.result = "/in";
  form.PushButton3->click();
  const ListControl& list = form.controls().list;
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.text(1), "/in/a.pdf");
  EXPECT_EQ(list.text(2), "/in/sub/b.PDF");
  EXPECT_EQ(form.controls().pointer.windowPointer(), pointer::kDefault);
}

}  // namespace
}  // namespace qv
