// Damaged and hostile PDFs (fixtures/hostile, written by make_hostile.py):
// each converts what can be read, naming the pages it could not read in
// full, or fails with one line in the tool's own words. Never a crash, a
// hang, or a book with nothing in it reported as done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_io.h"
#include "test_folder.h"
#include "tool_run.h"

namespace pdf {
namespace {

namespace fs = std::filesystem;

const fs::path kHostile = fs::path(PDF_FIXTURES) / "hostile";

struct Conversion {
  int exit = -1;
  std::string messages;  // standard error
  std::string text;      // the intermediate's plain text
  doc::Document document;
};

class HostilePdf : public TestFolder {
 protected:
  Conversion Convert(const fs::path& pdf, int threads = 2) {
    Conversion out;
    std::ostringstream err;
    fs::path dest = dir_ / (pdf.stem().string() + "-" + std::to_string(threads) + ".doc");
    out.exit =
        RunTool({"--src=" + pdf.string(), "--mode=1", "--dest=" + dest.string()}, threads, err);
    out.messages = err.str();
    if (out.exit != 0) return out;
    out.document = doc::ReadDocument(dest);
    fs::path text = dir_ / "text.txt";
    doc::WriteDocument(out.document, text, doc::OutputFormat::kText);
    std::ifstream in(text);
    out.text = {std::istreambuf_iterator<char>(in), {}};
    return out;
  }
};

struct HostileCase {
  const char* file;
  int exit;
  std::vector<std::string> text;  // found in the book, in this order
  std::string message;            // a part of standard error; empty: nothing there
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.file;
}

class HostileFile : public HostilePdf, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFile, ConvertsWhatCanBeReadOrSaysWhyNot) {
  const HostileCase& c = GetParam();
  Conversion got = Convert(kHostile / c.file);
  EXPECT_EQ(got.exit, c.exit) << got.messages;
  if (c.message.empty()) {
    EXPECT_EQ(got.messages, "");
  } else {
    EXPECT_NE(got.messages.find(c.message), std::string::npos) << got.messages;
    // One line per message, each the tool's own.
    std::istringstream lines(got.messages);
    for (std::string line; std::getline(lines, line);)
      EXPECT_EQ(line.rfind("doctopdf-3rdparty.exe: ", 0), 0u) << line;
  }
  if (c.exit != 0) {
    EXPECT_EQ(std::count(got.messages.begin(), got.messages.end(), '\n'), 1) << got.messages;
    return;
  }
  size_t at = 0;
  for (const std::string& part : c.text) {
    size_t found = got.text.find(part, at);
    EXPECT_NE(found, std::string::npos) << part << " in\n" << got.text.substr(0, 2000);
    if (found != std::string::npos) at = found + part.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, HostileFile,
    testing::Values(
        HostileCase{"image_masks.pdf", 0, {"Stencil masks"}, ""},
        HostileCase{"page_labels.pdf",
                    0,
                    {"Page 1 of the labelled book.", "Page 20 of the labelled book."},
                    ""},
        HostileCase{"wide_page.pdf", 0, {"Column 1 line 1:", "Column 2 line 12:"}, ""},
        HostileCase{"dense_page_6400.pdf", 0, {"alder0", "hazel9"}, ""},
        HostileCase{"no_pages.pdf", 1, {}, "the PDF has no pages"},
        HostileCase{"cut_short.pdf",
                    0,
                    {"Chapter 1", "Chapter 2"},
                    "page 3 could not be read (the file is damaged there) and was left out"},
        HostileCase{"cut_after_header.pdf", 1, {}, "damaged"},
        HostileCase{"missing_page.pdf", 0, {"Page 1", "Page 3"}, "page 2 could not be read"},
        HostileCase{"no_header.pdf", 0, {"A file without its header line"}, ""},
        HostileCase{"huge_page_count.pdf", 0, {"Page 1 of two", "Page 2 of two"}, ""},
        HostileCase{"unknown_encryption.pdf", 1, {}, "encrypted in a way this program cannot read"},
        HostileCase{"looping_references.pdf", 0, {"Loop"}, ""},
        HostileCase{"page_tree_cycle.pdf", 0, {"The only page"}, ""},
        HostileCase{"huge_image.pdf",
                    0,
                    {"Under a huge picture", "taking a seat."},
                    "page 1 has a picture too large to decode, left out"},
        HostileCase{"huge_font.pdf", 0, {"Set in a huge font"}, ""},
        HostileCase{"nested_drawings.pdf",
                    0,
                    {"Nested drawings"},
                    "page 1 is too complex to read in full: only its first part was read"}));

TEST_F(HostilePdf, APageOverItsBudgetIsCutAtTheSamePointWithAnyThreadCount) {
  // Three pages whose one content stream decodes to a gigabyte of text.
  Conversion one = Convert(kHostile / "content_bomb.pdf", 1);
  ASSERT_EQ(one.exit, 0) << one.messages;
  EXPECT_NE(one.messages.find("pages 2-4 are too complex to read in full"), std::string::npos)
      << one.messages;
  EXPECT_EQ(one.text.find("Before the flood"), 0u) << one.text.substr(0, 200);
  Conversion three = Convert(kHostile / "content_bomb.pdf", 3);
  EXPECT_EQ(three.messages, one.messages);
  EXPECT_TRUE(three.text == one.text);
}

TEST_F(HostilePdf, OnlyWebAndMailLinksReachTheIntermediate) {
  Conversion got = Convert(kHostile / "unsafe_links.pdf");
  ASSERT_EQ(got.exit, 0) << got.messages;
  std::vector<std::string> links;
  for (const doc::Block& b : got.document.blocks) {
    if (auto* p = std::get_if<doc::Paragraph>(&b.content)) {
      for (const doc::Inline& in : p->content) {
        if (!in.link.empty() && (links.empty() || links.back() != in.link))
          links.push_back(in.link);
      }
    }
  }
  EXPECT_EQ(links,
            (std::vector<std::string>{"https://example.org/guide", "mailto:desk@example.org"}));
  EXPECT_NE(got.text.find("Link 7 goes to the script action target."), std::string::npos);
}

TEST_F(HostilePdf, LabelsPastWhatLettersAndRomanNumeralsWriteShowInDigits) {
  Conversion got = Convert(kHostile / "page_labels.pdf");
  ASSERT_EQ(got.exit, 0) << got.messages;
  std::vector<std::string> labels;
  for (const doc::Block& b : got.document.blocks) {
    if (auto* page = std::get_if<doc::PageBreak>(&b.content)) labels.push_back(page->page_label);
  }
  ASSERT_EQ(labels.size(), 20u);
  EXPECT_EQ(labels[0], "1000000000");
  EXPECT_EQ(labels[9], "1000000009");
  EXPECT_EQ(labels[10], "2147483640");
  EXPECT_EQ(labels[19], "2147483649");
}

}  // namespace
}  // namespace pdf
