// A file is read as what its bytes are, whatever its name; content that no
// reader takes gets one line that says what it looks like.
#include "content_kind.h"

#include <gtest/gtest.h>

#include "doc_error.h"
#include "document_io.h"
#include "model_text.h"
#include "test_support.h"

namespace doc_test {
namespace {

using doc::ContentKind;

// One detection case: a test name, the leading bytes, the expected kind and, for kOther only, part
// of the description.
struct KindCase {
  const char* name;
  std::string head;
  ContentKind kind;
  std::string looks_like;  // part of it, for kOther
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << c.name;
}

class Detection : public testing::TestWithParam<KindCase> {};

TEST_P(Detection, TellsTheKindFromTheBytes) {
  // Only the given head bytes are examined; no file name is involved.
  doc::ContentGuess guess = doc::DetectContent(GetParam().head);
  EXPECT_EQ(guess.kind, GetParam().kind);
  // The description is matched by containment, so its wording around the part may vary.
  EXPECT_NE(guess.looks_like.find(GetParam().looks_like), std::string::npos) << guess.looks_like;
}

// Declaration, processing instruction and root element of the 2003 XML form, reused below as the
// start of a readable document.
const std::string kWordXml =
    "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n"
    "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">";

// Cases whose bytes contain zeros give std::string an explicit length, since constructing from a
// plain literal stops at the first zero. The cases show that a byte-order mark, spaces, a comment
// or junk lines may come before a signature. UTF-16 text is recognized, and XML with an unknown
// root is kOther.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    testing::Values(
        KindCase{"Empty", "", ContentKind::kEmpty, ""},
        KindCase{"Zip", "PK\x03\x04rest", ContentKind::kZip, ""},
        KindCase{"CompoundFile", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "x",
                 ContentKind::kCompoundFile, ""},
        KindCase{"Rtf", "{\\rtf1\\ansi hello}", ContentKind::kRtf, ""},
        KindCase{"RtfAfterSpaceAndMark", "\xEF\xBB\xBF \r\n{\\rtf1 x}", ContentKind::kRtf, ""},
        KindCase{"RtfWithBinaryPicture", std::string("{\\rtf1{\\pict\\bin4 \0\0\0\0}}", 24),
                 ContentKind::kRtf, ""},
        KindCase{"WordWebPage",
                 "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\n<head>",
                 ContentKind::kHtml, ""},
        KindCase{"HtmlAfterComment", "<!-- saved -->\n<!DOCTYPE html><p>x", ContentKind::kHtml, ""},
        KindCase{"Xhtml", "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">",
                 ContentKind::kHtml, ""},
        KindCase{"HtmlInUtf16", std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), ContentKind::kHtml,
                 ""},
        KindCase{"WordXml2003", kWordXml, ContentKind::kWordXml2003, ""},
        KindCase{"Utf8Text", "Dear Anna,\n\nthe caf\xC3\xA9 opens at nine.",
                 ContentKind::kPlainText, ""},
        KindCase{"LegacyText", "Caf\xE9 au lait\r\n", ContentKind::kPlainText, ""},
        KindCase{"Utf16Text", std::string("\xFF\xFEH\0i\0", 6), ContentKind::kPlainText, ""},
        KindCase{"Pdf", "%PDF-1.7\n", ContentKind::kOther, "a PDF document"},
        KindCase{"PdfAfterJunk", "junk\r\n%PDF-1.4", ContentKind::kOther, "a PDF document"},
        KindCase{"Png", "\x89PNG\r\n\x1A\nrest", ContentKind::kOther, "an image"},
        KindCase{"Jpeg", "\xFF\xD8\xFF\xE0rest", ContentKind::kOther, "an image"},
        KindCase{"Gzip", "\x1F\x8B\x08rest", ContentKind::kOther, "a compressed archive"},
        KindCase{"Program",
                 std::string("\x7F"
                             "ELF\x02\x01\x01\0\0\0",
                             10),
                 ContentKind::kOther, "a program"},
        KindCase{"WebArchive", "MIME-Version: 1.0\r\nContent-Type: multipart/related",
                 ContentKind::kOther, "web archive"},
        KindCase{"OtherXml", "<?xml version=\"1.0\"?><catalog><book/></catalog>",
                 ContentKind::kOther, "XML document"},
        KindCase{"Binary", std::string("\x01\x02\x03\0\0\x05\x06", 7), ContentKind::kOther,
                 "binary data"}));

// Every form, saved under a .doc name, is read as what it is.
TEST(ReadDocument, ReadsEachFormUnderADocName) {
  TempDir dir;
  // Each pair is a file's bytes and its expected outline. In the plain text, a single newline
  // joins lines into one paragraph with a space, and a blank line starts the next paragraph.
  const std::vector<std::pair<std::string, std::string>> forms = {
      {"{\\rtf1\\ansi Hello from RTF\\par}", "p Hello from RTF\n"},
      {"<html><body><h1>Hello</h1><p>from a web page</p></body></html>",
       "h1 Hello\np from a web page\n"},
      {kWordXml + "<w:body><w:p><w:r><w:t>Hello from Word 2003</w:t></w:r></w:p></w:body>"
                  "</w:wordDocument>",
       "p Hello from Word 2003\n"},
      {"Hello from\na text file.\n\nSecond paragraph.",
       "p Hello from a text file.\np Second "
       "paragraph.\n"}};
  // Each form is read twice, from a file and from bytes with a name, and both reads must give the
  // same outline.
  for (const auto& [bytes, outline] : forms) {
    // The same .doc name is reused and overwritten for each form.
    fs::path file = dir / "letter.doc";
    WriteFile(file, bytes);
    EXPECT_EQ(Outline(doc::ReadDocument(file).blocks), outline);
    EXPECT_EQ(Outline(doc::ReadDocumentFromBytes(bytes, "letter.doc").blocks), outline);
  }
  DocxParts docx;
  docx.body = "<w:p><w:r><w:t>Hello from DOCX</w:t></w:r></w:p>";
  fs::path package = dir / "package.docx";
  WriteDocxPackage(package, docx);
  // A DOCX package copied under a .doc name is still read as DOCX.
  fs::copy_file(package, dir / "really-docx.doc");
  EXPECT_EQ(Outline(doc::ReadDocument(dir / "really-docx.doc").blocks), "p Hello from DOCX\n");
  EXPECT_EQ(Outline(doc::ReadDocumentFromBytes(ReadFile(package), "x.doc").blocks),
            "p Hello from DOCX\n");
}

TEST(ReadDocument, ContentOfNoReadableKindSaysWhatItLooksLike) {
  TempDir dir;
  fs::path file = dir / "report.doc";
  // The test's PNG signature followed by 100 zero bytes.
  WriteFile(file, "\x89PNG\r\n\x1A\n" + std::string(100, '\0'));
  try {
    doc::ReadDocument(file);
    FAIL() << "read without error";
  } catch (const doc::DocError& error) {
    EXPECT_EQ(error.code(), doc::ExitCode::kBadInput);
    // The whole message is fixed: path, colon, what the file is not, and what it looks like, with
    // its kind in parentheses.
    EXPECT_EQ(std::string(error.what()),
              file.string() +
                  ": is not a document this program reads: it looks like an image "
                  "(PNG)");
  }
}

}  // namespace
}  // namespace doc_test
