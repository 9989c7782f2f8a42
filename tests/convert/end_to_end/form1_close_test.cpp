#include <gtest/gtest.h>

#include "app/form1.h"
#include "platform/fakes/fake_platform.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

// Closing the window removes the document library and the DOC-to-EPUB tool
// from the tool folder; the PDF-to-DOC tool stays for the next run.
TEST(Form1Close, RemovesTwoOfTheThreeToolFiles) {
  EnsureApplication();
  FakePlatform fake(PathStyle::Posix);
  Platform platform = fake.platform();
  fake.environment.variables["TEMP"] = "/home/ann/tmp";
  for (const char* tool : {"DocToEpub.exe", "Aspose.Words.dll", "doctopdf-3rdparty.exe"})
    fake.files.addFile(std::string("/home/ann/tmp/") + tool);
  Form1 form(platform);
  form.show();

  EXPECT_TRUE(form.close());
  EXPECT_EQ(fake.files.childrenOf("/home/ann/tmp"),
            std::vector<std::string>{"/home/ann/tmp/doctopdf-3rdparty.exe"});
  EXPECT_TRUE(fake.messages.shown.empty());
}

// Starts a run of two files and closes the window while the first tool runs.
void CloseDuringARun() {
  EnsureApplication();
  FakePlatform fake(PathStyle::Posix);
  Platform platform = fake.platform();
  fake.environment.variables["TEMP"] = "/home/ann/tmp";
  fake.files.addFolder("/home/ann/tmp");
  fake.resources.files = {{101, {'e'}}, {102, {'l'}}, {103, {'p'}}};
  Form1 form(platform);
  form.show();
  form.controls().list.append("/in/a.pdf");
  form.controls().list.append("/in/b.pdf");
  form.controls().output.setOption2Selected(true);
  fake.processes.onStart = [&](const std::string&) { form.close(); };
  form.PushButton2_Click();
}

// Closing the window during a run ends the program there and then, instead of
// converting the rest of the list without a window.
TEST(Form1CloseDeathTest, DuringARunEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(CloseDuringARun(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qv
