// DOCX files made by other programs (see fixtures/make-fixtures.sh) become
// EPUBs with their structure intact.
#include <gtest/gtest.h>

#include "document_io.h"
#include "model_text.h"
#include "readers/docx_reader.h"
#include "test_support.h"

namespace doc_test {
namespace {

fs::path Fixture(const std::string& name) {
  return fs::path(DOC_FIXTURE_DIR) / name;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Fixtures, FieldGuideKeepsHeadingsListsTablesImagesNotesAndMetadata) {
  doc::Document d = doc::ReadDocument(Fixture("field-guide.docx"));
  EXPECT_EQ(d.metadata.title, "A Field Guide to Garden Birds");
  EXPECT_EQ(d.metadata.authors, (std::vector<std::string>{"Mara Quill", "Tobias Fenn"}));
  EXPECT_EQ(d.metadata.language, "en-GB");
  EXPECT_EQ(d.notes.size(), 2u);
  EXPECT_EQ(d.images.size(), 1u);
  std::string outline = Outline(d.blocks);
  for (const char* part :
       {"h1 Before You Start\n", "h2 What to Bring\n", "ol 1\n  li\n    p Binoculars",
        "    ul\n      li\n        p pencil, not pen\n", "ol 4\n  li\n    p A flask of tea",
        "quote\n  p Look at the bird", "table\n  th-row\n    cell 1x1\n      p Species\n",
        "image ok alt=A colour chart of plumage tones\n",
        "code 2023-05-14  07:40  Robin  2  hedge by the gate\n2023-05-14  07:55", "hr\n",
        "h1 Further Reading\n"}) {
    EXPECT_TRUE(Has(outline, part)) << part << "\n" << outline;
  }
  fs::path epub = WriteEpubForCheck(d, "fixture-field-guide");
  std::string nav = ReadEntry(epub, "EPUB/nav.xhtml");
  EXPECT_TRUE(Has(nav, ">Common Species</a>"));
  EXPECT_TRUE(Has(nav, ">Recording What You See</a>"));
  bool found_link = false, found_note = false, found_image = false;
  for (const std::string& name : EntryNames(epub)) {
    if (name.rfind("EPUB/images/", 0) == 0) found_image = true;
    if (name.find("chapter-") == std::string::npos) continue;
    std::string chapter = ReadEntry(epub, name);
    found_link = found_link || Has(chapter, "#common-species\">Common Species</a>");
    found_note = found_note || Has(chapter, "epub:type=\"footnote\"");
  }
  EXPECT_TRUE(found_link && found_note && found_image);
}

TEST(Fixtures, APackageInMemoryReadsAsItsFileDoes) {
  std::string bytes = ReadFile(Fixture("field-guide.docx"));
  doc::Document from_file = doc::ReadDocument(Fixture("field-guide.docx"));
  doc::Document from_memory = doc::ReadDocx(doc::PackageBytes{bytes}, "field guide");
  EXPECT_EQ(Outline(from_memory.blocks), Outline(from_file.blocks));
  EXPECT_EQ(from_memory.metadata.title, from_file.metadata.title);
  EXPECT_EQ(from_memory.notes.size(), from_file.notes.size());
  EXPECT_EQ(from_memory.images.size(), from_file.images.size());
  std::string half = bytes.substr(0, bytes.size() / 2);
  try {
    doc::ReadDocx(doc::PackageBytes{half}, "half a field guide");
    FAIL() << "read without error";
  } catch (const doc::DocError& error) {
    EXPECT_TRUE(Has(error.what(), "half a field guide: not a readable ZIP")) << error.what();
  }
}

TEST(Fixtures, DocumentWithoutMetadataStillMakesAValidEpub) {
  doc::Document d = doc::ReadDocument(Fixture("no-metadata.docx"));
  EXPECT_TRUE(d.metadata.title.empty());
  EXPECT_EQ(d.metadata.language, "en-US");  // pandoc's styles declare it
  d.metadata.language.clear();
  fs::path epub = WriteEpubForCheck(d, "fixture-no-metadata");
  std::string opf = ReadEntry(epub, "EPUB/package.opf");
  EXPECT_TRUE(Has(opf, "<dc:title>fixture-no-metadata</dc:title>"));
  EXPECT_TRUE(Has(opf, "<dc:language>fr</dc:language>"));
  EXPECT_TRUE(Has(ReadEntry(epub, "EPUB/chapter-001.xhtml"), "<li>la mésange</li>"));
}

TEST(Fixtures, WordMadeReferenceDocumentConverts) {
  doc::Document d = doc::ReadDocument(Fixture("pandoc-reference.docx"));
  std::string outline = Outline(d.blocks);
  for (int level = 1; level <= 6; ++level) {
    // The reference document writes each text between line ends, which read as spaces.
    std::string heading =
        "h" + std::to_string(level) + "  Heading " + std::to_string(level) + " \n";
    EXPECT_TRUE(Has(outline, heading)) << heading << outline;
  }
  EXPECT_TRUE(Has(outline, "table\n"));
  EXPECT_TRUE(Has(outline, "h1  Title \np  Subtitle \n"));
  WriteEpubForCheck(d, "fixture-pandoc-reference");
}

}  // namespace
}  // namespace doc_test
