/*
 * Tests the sample-file commands. ScanSampleFiles lists the files lying directly in the samples
 * folder and stores them, joined by |, as a scrambled setting. LoadSampleFilesClicked unscrambles
 * that record, appends each recorded file that still exists and is not already listed, and then
 * asks whether to open the samples folder. IsPathInList, the exact-text duplicate check, is tested
 * on its own.
 */
#include "filelist/samples.h"

#include <gtest/gtest.h>

#include "filelist/scramble.h"
#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

constexpr char kSamples[] = "C:\\Program Files\\Quillvane\\Samples\\";

std::string Sample(const std::string& name) {
  // kSamples ends in a separator, so a bare name joins straight on.
  return kSamples + name;
}

class SamplesTest : public ::testing::Test {
 protected:
  SamplesTest() { fake.messages.setApplicationTitle("Quillvane Software"); }
  std::string storedRecord() {
    // Reads the stored record back with the same key used to scramble it.
    return UnscrambleText(fake.settings.values.at(kSampleRecordSetting), kSampleRecordKey,
                          fake.events);
  }
  void load(MessageAnswer answer = MessageAnswer::No) {
    // Queues the answer for the single question box before the button is pressed.
    fake.messages.answers.push_back(answer);
    LoadSampleFilesClicked(fake.platform(), fake.list);
  }
  void expectQuestionsAsked(size_t count) {
    ASSERT_EQ(fake.messages.shown.size(), count);
    for (const ShownMessage& box : fake.messages.shown) {
      EXPECT_EQ(box.text, kOpenSampleFolderQuestion);
      EXPECT_EQ(box.caption, "Quillvane Software");
      EXPECT_EQ(box.buttons, MessageButtons::YesNo);
      EXPECT_EQ(box.icon, MessageIcon::None);
    }
  }
  FakePlatform fake;
};

TEST_F(SamplesTest, ScanRecordsEveryFileOfTheFolderScrambled) {
  fake.files.addFile(Sample("guide.pdf"));
  fake.files.addFile(Sample("readme.txt"));
  fake.files.addFile(Sample(".hidden"), attribute::kHidden);
  fake.files.addFile(Sample("Nested\\inner.pdf"));
  ScanSampleFiles(fake.platform());
  // Only files lying directly in the folder, hidden ones included, appear in listing order; the
  // nested inner.pdf does not.
  const std::string plain =
      Sample("guide.pdf") + "|" + Sample("readme.txt") + "|" + Sample(".hidden");
  EXPECT_EQ(storedRecord(), plain);
  // The stored setting differs from the plain text, so the record is kept scrambled.
  EXPECT_NE(fake.settings.values.at(kSampleRecordSetting), plain);
}

TEST_F(SamplesTest, MissingOrEmptyFolderStoresAnEmptyRecord) {
  ScanSampleFiles(fake.platform());
  // A missing folder and an empty one both store empty text rather than leaving the setting unset.
  EXPECT_EQ(fake.settings.values.at(kSampleRecordSetting), "");
  fake.files.addFolder("C:\\Program Files\\Quillvane\\Samples");
  fake.settings.values.clear();
  ScanSampleFiles(fake.platform());
  EXPECT_EQ(fake.settings.values.at(kSampleRecordSetting), "");
}

TEST_F(SamplesTest, LoadAppendsTheRecordedFilesAndAsks) {
  fake.files.addFile(Sample("guide.pdf"));
  fake.files.addFile(Sample("article.pdf"));
  fake.files.addFile(Sample("notes.txt"));
  ScanSampleFiles(fake.platform());
  // Samples are appended after whatever the list already holds.
  fake.list.append("C:\\In\\mine.pdf");
  load(MessageAnswer::No);
  EXPECT_EQ(fake.list.texts(), (Texts{"C:\\In\\mine.pdf", Sample("guide.pdf"),
                                      Sample("article.pdf"), Sample("notes.txt")}));
  expectQuestionsAsked(1);
  EXPECT_TRUE(fake.shell.opened.empty());
}

TEST_F(SamplesTest, SecondPressAddsNothingAndAsksAgain) {
  fake.files.addFile(Sample("guide.pdf"));
  ScanSampleFiles(fake.platform());
  load();
  load();
  EXPECT_EQ(fake.list.texts(), (Texts{Sample("guide.pdf")}));
  expectQuestionsAsked(2);
}

TEST_F(SamplesTest, YesOpensTheSamplesFolder) {
  fake.files.addFile(Sample("guide.pdf"));
  ScanSampleFiles(fake.platform());
  load(MessageAnswer::Yes);
  EXPECT_EQ(fake.shell.opened, (Texts{kSamples}));
}

TEST_F(SamplesTest, RecordIsNotRefreshedByLaterChangesToTheFolder) {
  fake.files.addFile(Sample("guide.pdf"));
  fake.files.addFile(Sample("article.pdf"));
  ScanSampleFiles(fake.platform());
  // guide.pdf is skipped because it no longer exists, and later.pdf because the record was made
  // before it.
  fake.files.forceDeleteFile(Sample("guide.pdf"));
  fake.files.addFile(Sample("later.pdf"));
  load();
  EXPECT_EQ(fake.list.texts(), (Texts{Sample("article.pdf")}));
}

TEST_F(SamplesTest, SampleListedInAnotherLetterCaseIsAppendedAgain) {
  fake.files.addFile(Sample("guide.pdf"));
  ScanSampleFiles(fake.platform());
  // The duplicate check is exact, so a path differing only in letter case does not stop the
  // append.
  const std::string otherCase = "C:\\PROGRAM FILES\\Quillvane\\Samples\\Guide.PDF";
  fake.list.append(otherCase);
  load();
  EXPECT_EQ(fake.list.texts(), (Texts{otherCase, Sample("guide.pdf")}));
}

TEST_F(SamplesTest, WithoutARecordNothingIsAddedButTheQuestionIsAsked) {
  fake.files.addFile(Sample("guide.pdf"));
  // Without a scan there is no record, yet the question is still asked and Yes still opens the
  // folder.
  load(MessageAnswer::Yes);
  EXPECT_EQ(fake.list.count(), 0);
  expectQuestionsAsked(1);
  EXPECT_EQ(fake.shell.opened, (Texts{kSamples}));
}

TEST(IsPathInList, ComparesWholeTextsExactly) {
  FakeList list;
  // An empty path is not found in an empty list; differing case or a mere prefix does not match.
  EXPECT_FALSE(IsPathInList(list, ""));
  list.append("C:\\In\\a.pdf");
  list.append("C:\\In\\b.pdf");
  EXPECT_TRUE(IsPathInList(list, "C:\\In\\b.pdf"));
  EXPECT_FALSE(IsPathInList(list, "C:\\IN\\b.pdf"));
  EXPECT_FALSE(IsPathInList(list, "C:\\In\\b"));
}

}  // namespace
}  // namespace qv
