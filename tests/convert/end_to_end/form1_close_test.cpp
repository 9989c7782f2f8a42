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

}  // namespace
}  // namespace qv
