// ReadPdf on whole fixture files: a PDF held in memory reads as its file does.
#include "reader/pdf_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pdf {
namespace {

const std::string kFixtures = PDF_FIXTURES;
const Warn kIgnore = [](const std::string&) {};

std::vector<std::string> LineTexts(const PdfContent& content) {
  std::vector<std::string> texts;
  for (const Page& page : content.pages) {
    for (const Line& line : page.lines) texts.push_back(line.Text());
  }
  return texts;
}

TEST(ReadPdf, APdfInMemoryReadsAsItsFileDoes) {
  std::ifstream in(kFixtures + "/report.pdf", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  PdfContent from_file = ReadPdf(kFixtures + "/report.pdf", 2, kIgnore);
  PdfContent from_memory = ReadPdf(PdfSource::InMemory(bytes), 2, kIgnore);
  ASSERT_GT(from_file.pages.size(), 1u);
  EXPECT_EQ(from_memory.pages.size(), from_file.pages.size());
  EXPECT_EQ(LineTexts(from_memory), LineTexts(from_file));
  EXPECT_EQ(from_memory.info.title, from_file.info.title);
  EXPECT_EQ(from_memory.outline.size(), from_file.outline.size());
  EXPECT_THROW(ReadPdf(PdfSource::InMemory("%PDF-1.7\nnothing else"), 1, kIgnore), PdfError);
}

}  // namespace
}  // namespace pdf
