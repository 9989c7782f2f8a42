// The mark that lets the PDF tool replace only its own intermediate files.
#include <gtest/gtest.h>

#include "document_io.h"
#include "sample_document.h"
#include "test_support.h"

namespace doc_test {
namespace {

// The marked file is named .doc and still carries the mark, so the check goes by the file's
// content rather than its extension.
TEST(PdfToolMark, OnlyMarkedDocxFilesCarryIt) {
  TempDir dir;
  doc::WriteOptions marked;
  marked.pdf_tool_mark = true;
  doc::WriteDocument(SampleDocument(), dir / "marked.doc", doc::OutputFormat::kDocx, marked);
  doc::WriteDocument(SampleDocument(), dir / "plain.docx", doc::OutputFormat::kDocx);
  EXPECT_TRUE(doc::CarriesPdfToolMark(dir / "marked.doc"));
  EXPECT_FALSE(doc::CarriesPdfToolMark(dir / "plain.docx"));
  // The marked file is still an ordinary document.
  EXPECT_EQ(Outline(doc::ReadDocument(dir / "marked.doc").blocks),
            Outline(SampleDocument().blocks));
}

// Each path must give false rather than throw: plain text, an empty file, a marked file cut short,
// a directory, a package whose custom properties hold some other property, and a path that doesn't
// exist.
TEST(PdfToolMark, ForeignDamagedAndMissingFilesHaveNone) {
  TempDir dir;
  WriteFile(dir / "text.doc", "plain text");
  WriteFile(dir / "empty.doc", "");
  std::string marked_bytes;
  {
    doc::WriteOptions marked;
    marked.pdf_tool_mark = true;
    doc::WriteDocument(SampleDocument(), dir / "m.docx", doc::OutputFormat::kDocx, marked);
    marked_bytes = ReadFile(dir / "m.docx");
  }
  // Dropping the last 100 bytes damages a file that was properly marked, so a mark is only found
  // in a file that reads whole.
  WriteFile(dir / "truncated.doc", marked_bytes.substr(0, marked_bytes.size() - 100));
  fs::create_directory(dir / "folder.doc");
  DocxParts foreign;
  foreign.parts["docProps/custom.xml"] =
      "<Properties><property name=\"Other\"><vt:lpwstr>x</vt:lpwstr></property></Properties>";
  WriteDocxPackage(dir / "foreign.docx", foreign);
  for (const char* name :
       {"text.doc", "empty.doc", "truncated.doc", "folder.doc", "foreign.docx", "absent.doc"}) {
    EXPECT_FALSE(doc::CarriesPdfToolMark(dir / name)) << name;
  }
}

}  // namespace
}  // namespace doc_test
