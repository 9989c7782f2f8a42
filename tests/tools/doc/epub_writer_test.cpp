// The EPUB writer: package layout, navigation, notes, chapters, determinism.
#include <gtest/gtest.h>

#include <regex>

#include "document_io.h"
#include "sample_document.h"
#include "test_support.h"
#include "writers/epub_book.h"

namespace doc_test {
namespace {

using doc::Block;
using doc::Document;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The search restarts one byte past each hit, so overlapping hits count: Count("aaa", "aa") is 2.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Builds the sample EPUB once for the whole suite. SetUpTestSuite runs before the first test and
// TearDownTestSuite after the last, so every test reads the same file and none may change it.
class SampleEpub : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    epub_ = new fs::path(WriteEpubForCheck(SampleDocument(), "sample"));
  }
  static void TearDownTestSuite() { delete epub_; }
  static std::string Entry(const std::string& name) { return ReadEntry(*epub_, name); }
  static fs::path* epub_;
};
// Stays null until SetUpTestSuite runs, so Entry must not be called outside the suite's tests.
fs::path* SampleEpub::epub_ = nullptr;

// A ZIP local file header is 30 bytes, followed by the name and the data. With no extra field and
// no compression, the 8-byte name "mimetype" runs straight into its 20 data bytes, 28 in all. Byte
// 8 is the low byte of the compression method, and 0 means stored.
TEST_F(SampleEpub, MimetypeComesFirstAndStored) {
  std::string bytes = ReadFile(*epub_);
  EXPECT_EQ(bytes.substr(30, 28), "mimetypeapplication/epub+zip");
  EXPECT_EQ(bytes[8], 0) << "stored, not deflated";
}

TEST_F(SampleEpub, PackageDocumentCarriesMetadataAccessibilityAndCover) {
  std::string opf = Entry("EPUB/package.opf");
  for (const char* part :
       {"<dc:title>Sample Book</dc:title>", "<dc:creator>Ann Author</dc:creator>",
        "<dc:creator>Bob Builder</dc:creator>", "<dc:language>en-GB</dc:language>",
        "<dc:date>2024-02-03</dc:date>", "<dc:subject>Testing</dc:subject>",
        "<dc:subject>samples</dc:subject>", "<dc:subject>code-made books</dc:subject>",
        "<meta property=\"dcterms:modified\">2024-02-03T00:00:00Z</meta>",
        "schema:accessMode\">textual", "schema:accessMode\">visual",
        "schema:accessibilityFeature\">printPageNumbers",
        "schema:accessibilityFeature\">alternativeText", "schema:accessibilitySummary",
        "properties=\"cover-image\"", "<spine toc=\"ncx\">"}) {
    EXPECT_TRUE(Has(opf, part)) << part;
  }
  // The identifier must have the version digit 8 in the third group and one of 8, 9, a or b as the
  // first digit of the fourth group.
  EXPECT_TRUE(std::regex_search(
      opf,
      std::regex("urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

TEST_F(SampleEpub, NavNestsEveryHeadingAndListsPagesAndLandmarks) {
  std::string nav = Entry("EPUB/nav.xhtml");
  // \s* allows line breaks between tags. The pattern requires Lists and Tables and Pictures to be
  // sibling items inside the <ol> that follows the First Chapter link.
  std::regex nested(
      "First Chapter</a><ol>\\s*<li><a [^>]*>Lists</a></li>\\s*<li><a [^>]*>Tables and "
      "Pictures</a>");
  EXPECT_TRUE(std::regex_search(nav, nested)) << nav;
  EXPECT_TRUE(std::regex_search(
      nav, std::regex("Second Chapter</a><ol>\\s*<li><a [^>]*>Deep Section</a>")));
  EXPECT_TRUE(Has(nav, "epub:type=\"page-list\""));
  EXPECT_TRUE(std::regex_search(nav, std::regex("<a href=\"chapter-00\\d.xhtml#page-i\">i</a>")));
  EXPECT_TRUE(Has(nav, "epub:type=\"landmarks\""));
  EXPECT_TRUE(Has(nav, "epub:type=\"bodymatter\""));
  std::string ncx = Entry("EPUB/toc.ncx");
  // Six entries means every heading gets a navPoint and the notes file gets one more; a depth of 2
  // means the second level is the deepest nesting.
  EXPECT_EQ(Count(ncx, "<navPoint "), 6);  // five headings and the notes
  EXPECT_TRUE(Has(ncx, "<meta name=\"dtb:depth\" content=\"2\"/>"));
}

TEST_F(SampleEpub, ChaptersSplitAtTopLevelHeadingsWithRealStructure) {
  std::string one = Entry("EPUB/chapter-001.xhtml");
  std::string two = Entry("EPUB/chapter-002.xhtml");
  EXPECT_TRUE(Has(one, "lang=\"en-GB\" xml:lang=\"en-GB\""));
  EXPECT_TRUE(Has(one, ">First Chapter</h1>"));
  // "<ol start=\"3\">" shows that an ordered list not starting at 1 keeps its first number.
  EXPECT_TRUE(Has(one, "<h2 id=") && Has(one, "<ol start=\"3\">") &&
              Has(one, "<ul>\n<li>inner one</li>"));
  EXPECT_TRUE(Has(one, "<ol type=\"i\">"));
  EXPECT_TRUE(Has(one, "<blockquote>\n<p>Quoted words.</p>"));
  EXPECT_TRUE(Has(one, "<pre><code>for (;;) {\n  wait();\n}</code></pre>"));
  EXPECT_TRUE(Has(one, "<thead>\n<tr><th>Name</th><th colspan=\"2\">Value</th></tr>"));
  EXPECT_TRUE(Has(one, "<td rowspan=\"2\">tall</td>"));
  EXPECT_TRUE(Has(one, "alt=\"A blue rectangle\""));
  EXPECT_TRUE(Has(one, "<em>emphasis</em>") && Has(one, "<strong>strong</strong>") &&
              Has(one, "<sub>2</sub>") && Has(one, "<span class=\"smallcaps\">Small Caps</span>") &&
              Has(one, "&amp; &lt;escaped&gt;"));
  EXPECT_TRUE(Has(one, "<a href=\"https://example.com/?a=1&amp;b=2\">web link</a>"));
  EXPECT_TRUE(Has(one, "<a href=\"chapter-002.xhtml#second-anchor\">a jump</a>"));
  EXPECT_TRUE(Has(two, ">Second Chapter</h1>"));
  EXPECT_FALSE(Has(two, "First Chapter"));
  // The list shows the grouping rules: apple keeps its strong mark, pear has no definition of its
  // own and shares quince's dd, and medlar still gets an empty dd.
  EXPECT_TRUE(Has(two,
                  "<dl>\n<dt><strong>apple</strong></dt>\n<dd>A red fruit.</dd>\n<dt>pear</dt>\n"
                  "<dt>quince</dt>\n<dd>Yellow fruits.\n<ul>\n<li>sweet</li>\n</ul>\n"
                  "<pre><code>peel();</code></pre>\n</dd>\n<dt>medlar</dt>\n<dd></dd>\n</dl>"));
}

TEST_F(SampleEpub, FootnotesLinkBothWaysAndEndnotesGoToTheNotesFile) {
  std::string one = Entry("EPUB/chapter-001.xhtml");
  // Each footnote reference links forward to note-1 in its own chapter, and the note's backlink
  // returns to noteref-1, so each id must be unique within the file.
  EXPECT_TRUE(Has(one,
                  "<a epub:type=\"noteref\" role=\"doc-noteref\" id=\"noteref-1\" "
                  "href=\"chapter-001.xhtml#note-1\">1</a>"));
  EXPECT_TRUE(Has(one, "<aside epub:type=\"footnote\" role=\"doc-footnote\" id=\"note-1\">"));
  EXPECT_TRUE(
      Has(one, "<a href=\"chapter-001.xhtml#noteref-1\" role=\"doc-backlink\">1.</a> A footnote."));
  // Endnotes do not stay in their chapter: they land in the file after the last chapter, and the
  // reference in chapter two points across files to it.
  std::string notes = Entry("EPUB/chapter-003.xhtml");
  EXPECT_TRUE(Has(notes, "epub:type=\"endnotes\""));
  EXPECT_TRUE(Has(notes, "<aside epub:type=\"endnote\" id=\"note-2\">"));
  EXPECT_TRUE(Has(Entry("EPUB/chapter-002.xhtml"), "href=\"chapter-003.xhtml#note-2\""));
}

TEST(EpubWriter, SameDocumentGivesByteIdenticalEpub) {
  TempDir dir;
  // Two separate writes of equal documents must give equal bytes, so nothing in the output may
  // depend on the time or on unordered iteration.
  doc::WriteDocument(SampleDocument(), dir / "a.epub", doc::OutputFormat::kEpub);
  doc::WriteDocument(SampleDocument(), dir / "b.epub", doc::OutputFormat::kEpub);
  EXPECT_EQ(ReadFile(dir / "a.epub"), ReadFile(dir / "b.epub"));
  Document changed = SampleDocument();
  changed.blocks.push_back(Block{doc::Paragraph{{doc::MakeText("one more")}}});
  doc::WriteDocument(changed, dir / "c.epub", doc::OutputFormat::kEpub);
  // Some part of the first 600 bytes of the package document must depend on the content, so a
  // changed document cannot carry the same package header.
  EXPECT_NE(ReadEntry(dir / "a.epub", "EPUB/package.opf").substr(0, 600),
            ReadEntry(dir / "c.epub", "EPUB/package.opf").substr(0, 600));
}

TEST(EpubWriter, PrintedIndexIsANonLinearFileReachedFromTheLandmarks) {
  Document d;
  d.blocks.push_back({doc::Heading{1, {doc::MakeText("Fruit")}}});
  d.blocks.push_back({doc::Paragraph{{{doc::Anchor{"p1"}, 0, {}}, doc::MakeText("Apples.")}}});
  d.index.push_back({doc::Heading{1, {doc::MakeText("Index")}}});
  d.index.push_back({doc::Paragraph{{doc::MakeText("apples, "), doc::MakeText("1", 0, "#p1")}}});
  fs::path epub = WriteEpubForCheck(d, "printed-index");
  std::string opf = ReadEntry(epub, "EPUB/package.opf");
  std::string nav = ReadEntry(epub, "EPUB/nav.xhtml");
  std::string index = ReadEntry(epub, "EPUB/index.xhtml");
  EXPECT_TRUE(Has(opf, "href=\"index.xhtml\""));
  // The spine entry for the index is marked non-linear. The count of 2 covers the nav document and
  // the index and nothing else.
  EXPECT_TRUE(std::regex_search(opf, std::regex("<itemref idref=\"c[0-9]+\" linear=\"no\"/>")));
  EXPECT_EQ(Count(opf, "linear=\"no\""), 2) << "the nav and the index";
  EXPECT_TRUE(Has(nav, "<a epub:type=\"index\" href=\"index.xhtml\">Index</a>"));
  // The landmark links to index.xhtml without a fragment, and no table-of-contents entry points
  // into the index.
  EXPECT_FALSE(Has(nav, "index.xhtml#")) << "not in the table of contents";
  // The "#p1" link inside the index is rewritten to name the chapter file that holds the anchor.
  EXPECT_TRUE(Has(index, "<a href=\"chapter-001.xhtml#p1\">1</a>"));
  EXPECT_FALSE(Has(ReadEntry(epub, "EPUB/chapter-001.xhtml"), "apples,"));
}

TEST(EpubWriter, BareDocumentFallsBackToFileNameAndGuessedLanguage) {
  Document d;
  d.blocks.push_back(Block{
      doc::Paragraph{{doc::MakeText("Der Hund und die Katze sind nicht mit dem Auto gefahren.")}}});
  // With no metadata, the title comes from the name passed to WriteEpubForCheck and the language
  // is guessed from the text. Without authors, no dc:creator is written at all.
  fs::path epub = WriteEpubForCheck(d, "Bare File Name");
  std::string opf = ReadEntry(epub, "EPUB/package.opf");
  EXPECT_TRUE(Has(opf, "<dc:title>Bare File Name</dc:title>"));
  EXPECT_TRUE(Has(opf, "<dc:language>de</dc:language>"));
  EXPECT_FALSE(Has(opf, "dc:creator"));

  Document headed;
  headed.blocks.push_back(Block{doc::Heading{2, {doc::MakeText("Only Heading")}}});
  // A lone heading supplies the title even when it is level 2.
  EXPECT_TRUE(Has(ReadEntry(WriteEpubForCheck(headed, "headed"), "EPUB/package.opf"),
                  "<dc:title>Only Heading</dc:title>"));
  // A document with no text at all gets "en" as its language.
  EXPECT_TRUE(Has(ReadEntry(WriteEpubForCheck(Document{}, "empty-document"), "EPUB/package.opf"),
                  "<dc:language>en</dc:language>"));
}

TEST(EpubWriter, LargeDocumentsStayUnderTheFileSizeLimit) {
  Document d;
  // The sentence is 57 bytes, so each paragraph is 1140 bytes and the 1500 paragraphs hold about
  // 1.7 MB of text, far more than one chapter may take.
  std::string sentence = "A fairly ordinary sentence of prose that fills the page. ";
  std::string paragraph;
  for (int i = 0; i < 20; ++i) paragraph += sentence;
  for (int i = 0; i < 1500; ++i)
    d.blocks.push_back(Block{doc::Paragraph{{doc::MakeText(paragraph)}}});
  doc::Table table;
  for (int i = 0; i < 12000; ++i) {
    // Row 0 is the only header row; the third TableRow field is true only when i is 0.
    table.rows.push_back(doc::TableRow{
        {doc::TableCell{{Block{doc::Paragraph{{doc::MakeText("row " + std::to_string(i))}}}}, 1, 1},
         doc::TableCell{{Block{doc::Paragraph{{doc::MakeText(sentence)}}}}, 1, 1}},
        i == 0});
  }
  d.blocks.push_back(Block{table});
  fs::path epub = WriteEpubForCheck(d, "large");
  int chapters = 0;
  for (const std::string& name : EntryNames(epub)) {
    if (name.find("chapter-") == std::string::npos) continue;
    ++chapters;
    EXPECT_LT(ReadEntry(epub, name).size(), doc::kMaxChapterBytes) << name;
  }
  // More than 8 chapter files shows the content really was split. The name built below assumes
  // fewer than 100 chapters: 9 gives chapter-009 and 12 gives chapter-012.
  EXPECT_GT(chapters, 8);
  std::string last = ReadEntry(epub, "EPUB/chapter-" + std::string(chapters < 10 ? "00" : "0") +
                                         std::to_string(chapters) + ".xhtml");
  EXPECT_TRUE(Has(last, "<th>row 0</th>"))
      << "the header row repeats in every piece of a split table";
  EXPECT_TRUE(Has(last, "row 11999"));
}

TEST(EpubWriter, HeavilyFormattedTextStaysUnderTheFileSizeLimit) {
  // Plain text nearly fills a file; then comes a paragraph whose every word
  // is its own run with other marks and a link: far more markup than text.
  Document d;
  // The 170 paragraphs of 1000 bytes put 170,000 bytes of plain text first.
  for (int p = 0; p < 170; ++p) {
    d.blocks.emplace_back().content = doc::Paragraph{{doc::MakeText(std::string(1000, 'x'))}};
  }
  doc::Paragraph heavy;
  for (int w = 0; w < 2500; ++w) {
    // Odd and even words get different marks and every word has its own link, so no two runs can
    // be joined and each needs its own tags.
    doc::Marks marks = w % 2 ? doc::kStrong | doc::kUnderline | doc::kSmallCaps
                             : doc::kEmphasis | doc::kStrike | doc::kSuperscript;
    heavy.content.push_back(doc::MakeText("a ", marks, "https://example.com/" + std::to_string(w)));
  }
  d.blocks.emplace_back().content = std::move(heavy);
  fs::path epub = WriteEpubForCheck(d, "heavily-formatted");
  for (const std::string& name : EntryNames(epub)) {
    if (name.find("chapter-") != std::string::npos) {
      EXPECT_LT(ReadEntry(epub, name).size(), doc::kMaxChapterBytes) << name;
    }
  }
}

TEST(EpubWriter, APageMarkerOpeningATableCellKeepsItsTextInline) {
  Document d;
  auto cell = [](std::vector<Block> blocks) { return doc::TableCell{std::move(blocks), 1, 1}; };
  Block text{doc::Paragraph{{doc::MakeText("second")}}};
  d.blocks.push_back(
      Block{doc::Table{{doc::TableRow{{cell({Block{doc::Paragraph{{doc::MakeText("first")}}}}),
                                       cell({Block{doc::PageBreak{"7"}}, text})}}}}});
  fs::path epub = WriteEpubForCheck(d, "page-in-cell");
  std::string one = ReadEntry(epub, "EPUB/chapter-001.xhtml");
  EXPECT_TRUE(std::regex_search(
      one, std::regex("<td><span epub:type=\"pagebreak\"[^>]*title=\"7\"></span>\\s*second</td>")))
      << one;
  // The page marker inside the cell still gets an entry in the nav.
  EXPECT_TRUE(Has(ReadEntry(epub, "EPUB/nav.xhtml"), ">7</a>"));
}

TEST(EpubWriter, UnsafeLinksAndUnknownImagesDegradeToText) {
  Document d;
  d.images["tiff"] = doc::ImageData{"image/tiff", "II*\0 not really"};
  // None of the three links survives as an <a>: a javascript: link, a file: link, and a fragment
  // naming an anchor the document does not have.
  d.blocks.push_back(Block{doc::Paragraph{{doc::MakeText("script", 0, "javascript:alert(1)"),
                                           doc::MakeText(" file", 0, "file:///etc/passwd"),
                                           doc::MakeText(" nowhere", 0, "#no-such-anchor")}}});
  // The image's data is declared as image/tiff, and the alt text must appear in place of an <img>
  // element.
  d.blocks.push_back(Block{doc::Image{"tiff", "A scanned page", 0, 0}});
  fs::path epub = WriteEpubForCheck(d, "degraded-links");
  std::string one = ReadEntry(epub, "EPUB/chapter-001.xhtml");
  EXPECT_FALSE(Has(one, "<a "));
  EXPECT_TRUE(Has(one, "<p>script file nowhere</p>"));
  EXPECT_TRUE(Has(one, "A scanned page"));
  EXPECT_FALSE(Has(one, "<img"));
}

}  // namespace
}  // namespace doc_test
