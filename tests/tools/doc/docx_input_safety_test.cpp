// Inputs that cannot be read end in one DocError naming the file and the
// cause, never in a crash, a hang or a read outside the package.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "doc_error.h"
#include "document_io.h"
#include "package/zip_reader.h"
#include "package/zip_writer.h"
#include "test_support.h"

namespace doc_test {
namespace {

struct BadInput {
  const char* name;
  std::function<void(const fs::path&)> make;
  std::string cause;  // a part of the message
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadInput& c, std::ostream* out) {
  *out << c.name;
}

void Zip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  doc::ZipWriter zip(path, path.string());
  for (const auto& [name, bytes] : entries) zip.Add(name, bytes);
  zip.Close();
}

DocxParts WithBody(const std::string& body) {
  DocxParts parts;
  parts.body = body;
  return parts;
}

class UnreadableInput : public testing::TestWithParam<BadInput> {};

// The file name is built first because the expected message must contain this exact path. The test
// passes only when ReadDocument throws a DocError with kBadInput whose text holds both the path
// and the case's cause. Any other exception type escapes the catch and errors the test.
TEST_P(UnreadableInput, FailsWithTheFileAndTheCause) {
  TempDir dir;
  fs::path file = dir / "input.docx";
  GetParam().make(file);
  try {
    doc::ReadDocument(file);
    FAIL() << "read without error";
  } catch (const doc::DocError& error) {
    EXPECT_EQ(error.code(), doc::ExitCode::kBadInput);
    std::string message = error.what();
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().cause), std::string::npos) << message;
  }
}

// Each case writes a different unreadable input at the same path. The generator at the end names
// each instance after BadInput::name, so every name must be a distinct identifier without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableInput,
    testing::Values(
        BadInput{"Empty", [](const fs::path& p) { WriteFile(p, ""); }, "empty"},
        BadInput{"Missing", [](const fs::path&) {}, "no such file"},
        BadInput{"Folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
        // Opening a FIFO for reading would wait for a writer that never comes.
        BadInput{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                 "not a regular file"},
        BadInput{
            "BinaryData",
            [](const fs::path& p) { WriteFile(p, std::string("\x01\x02\0\0\x7f\x03junk", 10)); },
            "it looks like binary data"},
        BadInput{"CutOffWordBinary",
                 [](const fs::path& p) {
                   // The case name calls these eight bytes a cut-off Word binary. Only "rest"
                   // follows them, and the expected cause is "damaged" rather than a format name.
                   WriteFile(p, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest");
                 },
                 "damaged"},
        BadInput{"Pdf", [](const fs::path& p) { WriteFile(p, "%PDF-1.7\n%\xE2\xE3\n1 0 obj"); },
                 "it looks like a PDF document"},
        BadInput{"Truncated",
                 [](const fs::path& p) {
                   // A valid package is written first and then cut to its first half. The ZIP
                   // central directory sits at the end of the archive, so the halved file has
                   // local entries but no directory, and the expected cause only needs to mention
                   // ZIP.
                   WriteDocxPackage(p, WithBody("<w:p><w:r><w:t>text</w:t></w:r></w:p>"));
                   std::string bytes = ReadFile(p);
                   WriteFile(p, bytes.substr(0, bytes.size() / 2));
                 },
                 "ZIP"},
        BadInput{"NoDocumentPart",
                 [](const fs::path& p) {
                   // The ZIP is well formed but has no word/document.xml, so the error must name
                   // the missing part.
                   Zip(p, {{"hello.txt", "hi"}});
                 },
                 "word/document.xml"},
        BadInput{"BrokenXml",
                 [](const fs::path& p) { WriteDocxPackage(p, WithBody("<w:p><w:r>")); },
                 "not well-formed"},
        BadInput{"EntityBomb",
                 [](const fs::path& p) {
                   // lol1 expands to ten copies of lol, which is small. The expected cause names
                   // the document type declaration itself, so the reader must refuse the DOCTYPE
                   // before any expansion, not merely cap the expanded size.
                   std::string bomb =
                       "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                       "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
                       "<w:document "
                       "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                       "<w:body><w:p><w:r><w:t>&lol1;</w:t></w:r></w:p></w:body></w:document>";
                   Zip(p, {{"word/document.xml", bomb}});
                 },
                 "document type declaration"},
        BadInput{"ZipBombByRatio",
                 [](const fs::path& p) {
                   // 24 << 20 is 25,165,824 spaces, which compress to a tiny entry. The reader
                   // must refuse it on the ratio of unpacked to packed size, and the message must
                   // say "ZIP bomb".
                   Zip(p, {{"word/document.xml", std::string(24 << 20, ' ')}});
                 },
                 "ZIP bomb"},
        BadInput{"DeepNesting",
                 [](const fs::path& p) {
                   // 2000 opening pairs of sdt and sdtContent give 4000 nested elements. They are
                   // closed in matching order, so the XML stays well-formed and only the depth can
                   // cause the failure.
                   std::string body;
                   for (int i = 0; i < 2000; ++i) body += "<w:sdt><w:sdtContent>";
                   for (int i = 0; i < 2000; ++i) body += "</w:sdtContent></w:sdt>";
                   WriteDocxPackage(p, WithBody(body));
                 },
                 "nested too deeply"},
        BadInput{"InsaneImage",
                 [](const fs::path& p) {
                   DocxParts parts = WithBody(
                       "<w:p><w:r><w:pict><v:shape><v:imagedata "
                       "r:id=\"rI\"/></v:shape></w:pict></w:r></w:p>");
                   parts.relationships =
                       "<Relationship Id=\"rI\" "
                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "relationships/image\" Target=\"media/huge.png\"/>";
                   // Overwrites the eight bytes at offset 16, where a PNG header stores its width
                   // and height. The picture then claims dimensions its data cannot back, and the
                   // reader must reject it as too large.
                   parts.parts["word/media/huge.png"] =
                       TinyPng(1, 1).replace(16, 8, std::string("\0\0\xC3\x50\0\0\xC3\x50", 8));
                   WriteDocxPackage(p, parts);
                 },
                 "too large"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// Limits are set per reader. Entry "a" alone exceeds a 2000-byte entry cap. With a 5000-byte total
// cap, "a" (3000) passes but "b" would bring the total to 6000 and throws. A missing entry yields
// an empty optional rather than an error, even after the cap has been hit.
TEST(ZipReader, CapsEntrySizeAndTotalSize) {
  TempDir dir;
  fs::path file = dir / "big.zip";
  Zip(file, {{"a", std::string(3000, 'a')}, {"b", std::string(3000, 'b')}});
  doc::ZipLimits entry_cap;
  entry_cap.max_entry_bytes = 2000;
  EXPECT_THROW(doc::ZipReader(file, "big", entry_cap).Read("a"), doc::DocError);
  doc::ZipLimits total_cap;
  total_cap.max_total_bytes = 5000;
  doc::ZipReader reader(file, "big", total_cap);
  EXPECT_EQ(reader.Read("a")->size(), 3000u);
  EXPECT_THROW(reader.Read("b"), doc::DocError);
  EXPECT_FALSE(reader.Read("c").has_value());
}

TEST(DocxInput, IsNeverModifiedAndExternalFilesNeverEnterTheEpub) {
  TempDir dir;
  fs::path secret = dir / "secret.png";
  // The marker follows valid picture bytes, so any copy of this file in the EPUB would show up as
  // that text.
  WriteFile(secret, TinyPng(3, 3) + "SECRET-MARKER");
  DocxParts parts = WithBody(
      "<w:p><w:r><w:pict><v:shape alt=\"Linked picture\"><v:imagedata "
      "r:id=\"rX\"/></v:shape></w:pict></w:r></w:p>");
  parts.relationships =
      "<Relationship Id=\"rX\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/image\" Target=\"file://" +
      secret.string() + "\" TargetMode=\"External\"/>";
  fs::path input = dir / "in.docx";
  WriteDocxPackage(input, parts);
  // Contents and modification time are captured before reading, to prove reading and writing never
  // touch the input.
  std::string before = ReadFile(input);
  auto time_before = fs::last_write_time(input);

  doc::Document d = doc::ReadDocument(input);
  fs::path epub = WriteEpubForCheck(d, "external-image-link");
  EXPECT_EQ(ReadFile(input), before);
  EXPECT_EQ(fs::last_write_time(input), time_before);
  // No byte of the external file and no entry named like an image may reach the EPUB. The alt text
  // must still appear in the chapter in place of the picture.
  EXPECT_EQ(ReadFile(epub).find("SECRET-MARKER"), std::string::npos);
  for (const std::string& name : EntryNames(epub))
    EXPECT_EQ(name.find("image"), std::string::npos) << name;
  EXPECT_NE(ReadEntry(epub, "EPUB/chapter-001.xhtml").find("Linked picture"), std::string::npos);
}

}  // namespace
}  // namespace doc_test
