// The fixtures LibreOffice made from our own DOCX documents (see
// fixtures/converted/make-converted-fixtures.sh), in the forms a file named
// .doc often really is, read by content under a .doc name: each keeps the
// DOCX's words, headings, lists and tables, and becomes a valid EPUB.
#include <gtest/gtest.h>

#include "document_agreement.h"
#include "document_io.h"
#include "test_support.h"

namespace doc_test {
namespace {

struct Form {
  const char* document;
  const char* extension;  // what LibreOffice saved it as
  // LibreOffice's Word 2003 XML leaves vertical merges out: its cells are
  // compared by their text alone.
  bool spans_kept = true;
};

void PrintTo(const Form& form, std::ostream* out) {
  *out << form.document << "." << form.extension;
}

class ConvertedFixture : public testing::TestWithParam<Form> {};

TEST_P(ConvertedFixture, AgreesWithTheDocxItWasMadeFrom) {
  fs::path folder = fs::path(DOC_FIXTURE_DIR) / "converted";
  std::string name = GetParam().document;
  doc::Document source = doc::ReadDocument(folder / (name + ".docx"));
  TempDir dir;
  fs::path as_doc = dir / (name + ".doc");
  fs::copy_file(folder / (name + "." + GetParam().extension), as_doc);
  doc::Document read = doc::ReadDocument(as_doc);

  EXPECT_GE(Recall(Words(source), Words(read)), 0.98);
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> compared = {
      {Headings(source), Headings(read)},
      {ListItems(source), ListItems(read)},
      {TableCells(source, GetParam().spans_kept), TableCells(read, GetParam().spans_kept)}};
  for (const auto& [wanted, got] : compared) {
    EXPECT_FALSE(wanted.empty());
    // Nothing missing, nothing made up.
    EXPECT_GE(Recall(wanted, got), 0.95) << testing::PrintToString(got);
    EXPECT_GE(Recall(got, wanted), 0.95) << testing::PrintToString(got);
  }
  EXPECT_EQ(read.metadata.title, source.metadata.title);
  EXPECT_EQ(read.notes.size(), source.notes.size());
  EXPECT_EQ(read.images.size(), source.images.size());
  WriteEpubForCheck(read, "converted-" + name + "-" + GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, ConvertedFixture,
                         // LibreOffice's web pages and Word 2003 XML lose numbered
                         // headings' numbers or spacing: the market day is read as RTF.
                         testing::Values(Form{"garden-notes", "rtf"}, Form{"garden-notes", "html"},
                                         Form{"garden-notes", "xml", false},
                                         Form{"market-day", "rtf"}),
                         [](const testing::TestParamInfo<Form>& info) {
                           std::string name =
                               std::string(info.param.document) + "_" + info.param.extension;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace doc_test
