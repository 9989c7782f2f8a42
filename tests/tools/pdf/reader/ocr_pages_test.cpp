#include "reader/ocr_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "reader/pdf_reader.h"
#include "scan_maker.h"

namespace pdf {
namespace {

namespace fs = std::filesystem;
using testing::ScannedPage;
using testing::WriteScan;

std::string Fixture(const char* name) {
  return std::string(PDF_FIXTURES) + "/" + name;
}

class OcrPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("qv_ocr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// Reads a PDF that gives no cause for a warning: the fixtures and their
// scans are sound, and their languages' recognition data installed.
PdfContent Read(const std::string& path, int threads = 1) {
  return ReadPdf(path, threads, [&](const std::string& message) {
    ADD_FAILURE() << path << ": " << message;
  });
}

std::map<std::string, int> Words(const Page& page) {
  std::map<std::string, int> out;
  for (const Line& l : page.lines) {
    std::istringstream in(l.Text());
    for (std::string w; in >> w;) ++out[w];
  }
  return out;
}

// The share of the words of `truth` found in `read`, each as often.
double WordRecall(const Page& truth, const Page& read) {
  std::map<std::string, int> want = Words(truth), got = Words(read);
  int total = 0, found = 0;
  for (auto [word, n] : want) {
    total += n;
    found += std::min(n, got[word]);
  }
  return total ? static_cast<double>(found) / total : 0;
}

float SizeOfLineWith(const Page& page, const std::string& text) {
  for (const Line& l : page.lines) {
    if (l.Text().find(text) != std::string::npos) return l.DominantSize();
  }
  return 0;
}

std::vector<std::string> Texts(const PdfContent& content) {
  std::vector<std::string> out;
  for (const Page& p : content.pages) {
    for (const Line& l : p.lines) out.push_back(l.Text());
  }
  return out;
}

TEST_F(OcrPagesTest, ScannedPagesReadUprightAndTheSameOnAnyNumberOfThreads) {
  const std::string scan = Path("scan.pdf");
  WriteScan(Fixture("report.pdf"), {{0, 0, 0}, {0, 1, 0}, {0, 0, 2.0f}}, scan);
  const Page truth = Read(Fixture("report.pdf"), 1).pages[0];
  PdfContent one = Read(scan, 1);
  ASSERT_EQ(one.pages.size(), 3u);
  const char* what[] = {"upright", "turned a quarter", "skewed two degrees"};
  for (size_t i = 0; i < one.pages.size(); ++i) {
    SCOPED_TRACE(what[i]);
    const Page& page = one.pages[i];
    EXPECT_GE(WordRecall(truth, page), 0.95);
    EXPECT_TRUE(page.images.empty());  // the text was read: no picture of it
    EXPECT_NEAR(page.box.Width(), truth.box.Width(), 2);
    EXPECT_NEAR(page.box.Height(), truth.box.Height(), 2);
    // Set in 10 points; the size read from the x-height depends on the face.
    float body = SizeOfLineWith(page, "Every spring");
    EXPECT_GT(body, 8);
    EXPECT_LT(body, 13);
    EXPECT_GT(SizeOfLineWith(page, "Planting"), 1.5f * body);
    EXPECT_GT(SizeOfLineWith(page, "Seeds"), 1.2f * body);
  }
  EXPECT_EQ(one.info.language, "en");
  EXPECT_EQ(Texts(Read(scan, 2)), Texts(one));
}

TEST_F(OcrPagesTest, APhotographStaysAPicture) {
  const std::string scan = Path("photo.pdf");
  testing::WritePhotographScan(scan);
  PdfContent content = Read(scan, 1);
  ASSERT_EQ(content.pages.size(), 1u);
  EXPECT_TRUE(content.pages[0].lines.empty());
  ASSERT_EQ(content.pages[0].images.size(), 1u);
  EXPECT_EQ(content.pages[0].images[0].media_type, "image/png");
  EXPECT_NEAR(content.pages[0].images[0].box.Width(), content.pages[0].box.Width(), 1);
}

TEST_F(OcrPagesTest, AFrenchScanReadsInFrenchAndSaysSo) {
  const std::string scan = Path("lettre.pdf");
  WriteScan(Fixture("lettre.pdf"), {{0, 0, 0}}, scan, 300,
            {"Adobe Photoshop PDF", "Adobe Photoshop CS6 (Windows)", ""});
  PdfContent content = Read(scan, 1);
  EXPECT_EQ(content.info.language, "fr");
  EXPECT_EQ(content.info.title, "");
  const Page truth = Read(Fixture("lettre.pdf"), 1).pages[0];
  EXPECT_GE(WordRecall(truth, content.pages[0]), 0.95);
}

}  // namespace
}  // namespace pdf
