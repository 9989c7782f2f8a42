// The HTML, plain-text and Markdown writers keep every word of the document.
#include <gtest/gtest.h>

#include "document_io.h"
#include "sample_document.h"
#include "test_support.h"

namespace doc_test {
namespace {

// One writer case: the file name selects the writer by its extension, and each expected fragment
// must occur somewhere in the output.
struct FormatCase {
  const char* name;
  const char* file;
  std::vector<std::string> expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << c.name;
}

class TextFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(TextFormats, WriteTheWholeDocument) {
  TempDir dir;
  fs::path out = dir / GetParam().file;
  // The format comes from the extension of the case's file name; the optional result is
  // dereferenced, so the name must have a known extension.
  doc::WriteDocument(SampleDocument(), out, *doc::OutputFormatForPath(out));
  std::string text = ReadFile(out);
  // Fragments are searched independently, so their order in the file is not checked here.
  for (const std::string& part : GetParam().expected)
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// The last argument names each instance after its case, giving test names that end in Html, Text
// or Markdown.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormats,
    testing::Values(
        FormatCase{
            "Html",
            "book.html",
            {"<title>Sample Book</title>", "<h1 id=\"h-1\">First Chapter</h1>", "<ol start=\"3\">",
             "src=\"data:image/png;base64,iVBORw0KGgo", "<a href=\"#second-anchor\">a jump</a>",
             "<aside id=\"note-1\" role=\"doc-footnote\">",
             "<dt>quince</dt>\n<dd>Yellow fruits.\n<ul>",
             "href=\"#noteref-1\" role=\"doc-backlink\""}},
        FormatCase{"Text",
                   "book.txt",
                   {"First Chapter\n=============", "Lists\n-----", "3. three\n",
                    "4. four\n\n   * inner one\n", "> Quoted words.", "Name\tValue",
                    "[Image: A blue rectangle]", "[1] A footnote.",
                    "H2O, Small Caps, code(), both & <escaped> \"text\".[1]",
                    "apple\n    A red fruit.\n\npear\nquince\n    Yellow fruits.\n\n"
                    "    * sweet\n\n    peel();\n\nmedlar\n"}},
        FormatCase{"Markdown",
                   "book.md",
                   {"# First Chapter", "### Deep Section", "3. three\n", "   - inner one",
                    "```\nfor (;;) {", "| Name | Value | |", "| --- | --- | --- |", "*emphasis*",
                    "**strong**", "`code()`", "[web link](<https://example.com/?a=1&b=2>)",
                    "\\<escaped\\>", "[^1]: A footnote.",
                    "**apple**\n:   A red fruit.\n\npear\nquince\n:   Yellow fruits.\n\n"
                    "    - sweet\n\n    ```\n    peel();\n    ```\n\nmedlar\n"}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// For each writer the index entry must be present and come after the body text; a missing body
// gives npos, which also fails the ordering check.
TEST(TextFormats, KeepThePrintedIndexAfterTheText) {
  TempDir dir;
  doc::Document d;
  d.blocks = {doc::Block{doc::Paragraph{{doc::MakeText("Body text.")}}}};
  d.index = {doc::Block{doc::Paragraph{{doc::MakeText("apples, 12")}}}};
  for (const char* file : {"book.html", "book.txt", "book.md"}) {
    fs::path out = dir / file;
    doc::WriteDocument(d, out, *doc::OutputFormatForPath(out));
    std::string text = ReadFile(out);
    std::size_t body = text.find("Body text."), entry = text.find("apples, 12");
    ASSERT_NE(entry, std::string::npos) << file;
    EXPECT_LT(body, entry) << file;
  }
}

// Case does not matter, .htm counts as HTML, and a name with no extension has no format, even when
// the name itself is epub.
TEST(OutputFormat, ComesFromTheExtensionAlone) {
  EXPECT_EQ(doc::OutputFormatForPath("a/b.EPUB"), doc::OutputFormat::kEpub);
  EXPECT_EQ(doc::OutputFormatForPath("b.docx"), doc::OutputFormat::kDocx);
  EXPECT_EQ(doc::OutputFormatForPath("b.htm"), doc::OutputFormat::kHtml);
  EXPECT_EQ(doc::OutputFormatForPath("b.txt"), doc::OutputFormat::kText);
  EXPECT_EQ(doc::OutputFormatForPath("b.md"), doc::OutputFormat::kMarkdown);
  EXPECT_FALSE(doc::OutputFormatForPath("b.pdf").has_value());
  EXPECT_FALSE(doc::OutputFormatForPath("epub").has_value());
}

}  // namespace
}  // namespace doc_test
