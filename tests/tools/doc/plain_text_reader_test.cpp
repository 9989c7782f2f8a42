// Plain text in the encodings text files come in, made into paragraphs at
// blank lines.
#include <gtest/gtest.h>

#include "document_io.h"
#include "test_support.h"

namespace doc_test {
namespace {

// One input: the raw file bytes and the expected outline, one p line per paragraph.
struct TextCase {
  const char* name;
  std::string bytes;
  std::string outline;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class PlainText : public testing::TestWithParam<TextCase> {};

TEST_P(PlainText, ReadsParagraphs) {
  EXPECT_EQ(Outline(doc::ReadDocumentFromBytes(GetParam().bytes, "notes.txt").blocks),
            GetParam().outline);
}

// Line ends inside a paragraph become single spaces while inner runs of spaces stay, as in the
// three after paragraph; any number of blank lines ends one paragraph, and edge spaces are
// trimmed. A byte order mark selects UTF-8 or either UTF-16 order, text that isn't UTF-8 is read
// as Windows-1252, a lone carriage return is a line end, and a form feed starts a paragraph.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainText,
    testing::Values(
        TextCase{"Utf8WrappedLinesJoin", "The first\nparagraph   wraps.\n\n\n  Second one.  \n",
                 "p The first paragraph   wraps.\np Second one.\n"},
        TextCase{"Utf8WithMark",
                 "\xEF\xBB\xBF"
                 "caf\xC3\xA9",
                 "p caf\xC3\xA9\n"},
        TextCase{"Utf16LittleEndian",
                 std::string("\xFF\xFE"
                             "c\0\xE9\0\n\0\n\0x\0",
                             12),
                 "p c\xC3\xA9\np x\n"},
        TextCase{"Utf16BigEndian", std::string("\xFE\xFF\0c\0\xE9", 6), "p c\xC3\xA9\n"},
        TextCase{"Windows1252Fallback", "Caf\xE9 \x93quoted\x94\r\n\r\nNext",
                 "p Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D\np Next\n"},
        TextCase{"OldMacLineEnds", "one\rtwo\r\rthree", "p one two\np three\n"},
        TextCase{"FormFeedStartsAParagraph", "page one\n\fpage two", "p page one\np page two\n"}));

}  // namespace
}  // namespace doc_test
