// Scripts and languages in the document library: DOCX direction and
// language marks read and written, dir and lang in the EPUB, the fonts of
// each script, and language guessing.
#include <gtest/gtest.h>

#include "document_io.h"
#include "language_assignment.h"
#include "language_guess.h"
#include "test_support.h"

namespace doc_test {
namespace {

using doc::Block;
using doc::Direction;
using doc::Document;

// Arabic-script sample used as right-to-left body text and as a guessing case that must come out
// as "ar"; it mixes in the Latin word HTML, so one block holds two scripts.
const char kArabic[] =
    "يمكنك إدخال قيمة لون بالنظام الست عشري و أسلوب HTML، أو اسم لون بكل بساطة في هذه الخانة.";
// Japanese sample that must be told apart from the Chinese case in the guessing test; it also
// carries the Latin word ROW.
const char kJapanese[] = "遷移テーブルを使用するROWトリガはパーティションではサポートされません。";

// Substring check used for every output assertion, so XHTML, OPF and CSS are matched as text
// fragments without being parsed.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// One-run paragraph block; the defaults leave both language and direction unstated, which the
// tests read as taking them from the document or the surrounding block.
Block Para(const std::string& text, std::string language = {},
           Direction direction = Direction::kAuto) {
  return Block{doc::Paragraph{{doc::MakeText(text)}}, std::move(language), direction};
}

// Languages come from docDefaults, where w:val, w:eastAsia and w:bidi each name the language of a
// different script, so a run's text decides which one it gets.
TEST(DocxScripts, ReadsDirectionAndTheLanguageOfEachScript) {
  DocxParts parts;
  // The paragraph style runs right to left; w:lang names a language per
  // script, and a run takes the one its text is written in.
  parts.parts["word/styles.xml"] =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:rPrDefault><w:rPr><w:lang w:val=\"en-GB\" w:eastAsia=\"ja-JP\" "
      "w:bidi=\"fa-IR\"/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
      "w:val=\"Normal\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Rtl\"><w:name w:val=\"Rtl\"/>"
      "<w:pPr><w:bidi/></w:pPr></w:style></w:styles>";
  parts.body =
      std::string(
          "<w:p><w:pPr><w:pStyle w:val=\"Rtl\"/></w:pPr><w:r><w:rPr><w:rtl/></w:rPr>"
          "<w:t>") +
      kArabic +
      "</w:t></w:r><w:r><w:t> HTML</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:bidi w:val=\"0\"/></w:pPr><w:r><w:t>Plain English text.</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>" +
      kJapanese +
      "</w:t></w:r></w:p>"
      "<w:p><w:r><w:rPr><w:lang w:val=\"fr-FR\"/></w:rPr><w:t>Un texte.</w:t></w:r></w:p>"
      "<w:tbl><w:tblPr><w:bidiVisual/></w:tblPr><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p>"
      "</w:tc></w:tr></w:tbl>";
  Document d = ReadDocxParts(parts);
  // Five blocks: four paragraphs and the table, which counts as a single block.
  ASSERT_EQ(d.blocks.size(), 5u);
  // The Rtl style's w:bidi reaches the paragraph through pStyle, and its Arabic run selects fa-IR
  // from w:bidi rather than the default en-GB.
  EXPECT_EQ(d.blocks[0].direction, Direction::kRightToLeft);
  EXPECT_EQ(d.blocks[0].language, "fa-IR");
  // w:bidi with val 0 is an explicit left to right, unlike a paragraph with no mark, which stays
  // kAuto as the Japanese block shows.
  EXPECT_EQ(d.blocks[1].direction, Direction::kLeftToRight);
  EXPECT_EQ(d.blocks[1].language, "") << "the document's";
  EXPECT_EQ(d.blocks[2].direction, Direction::kAuto);
  // Japanese text selects the w:eastAsia language.
  EXPECT_EQ(d.blocks[2].language, "ja-JP");
  // A w:lang on the run itself overrides the defaults from the styles part.
  EXPECT_EQ(d.blocks[3].language, "fr-FR");
  EXPECT_EQ(d.blocks[4].direction, Direction::kRightToLeft) << "w:bidiVisual";
}

// Writes DOCX and reads it back, so the language and direction marks must be produced by the
// writer and understood by the reader.
TEST(DocxScripts, DirectionAndLanguageSurviveTheIntermediateDocument) {
  Document d;
  d.metadata.language = "en";
  d.blocks = {Para(kArabic, "ar"), Para(kJapanese, "ja"), Para("An English paragraph.")};
  doc::Table table;
  // One row of two cells, one Latin and one Arabic; only the table block itself carries a
  // direction.
  table.rows.push_back({{{{Para("ISO 3166-1")}}, {{Para("اليونان")}}}});
  d.blocks.push_back(Block{table, "", Direction::kRightToLeft});
  TempDir dir;
  doc::WriteDocument(d, dir / "out.docx", doc::OutputFormat::kDocx);
  Document back = doc::ReadDocument(dir / "out.docx");
  ASSERT_EQ(back.blocks.size(), 4u);
  EXPECT_EQ(back.blocks[0].direction, Direction::kRightToLeft);
  EXPECT_EQ(back.blocks[0].language, "ar");
  EXPECT_EQ(back.blocks[1].language, "ja");
  // Only not right to left is required, so kAuto and kLeftToRight both pass after the round trip.
  EXPECT_NE(back.blocks[2].direction, Direction::kRightToLeft);
  EXPECT_EQ(back.blocks[3].direction, Direction::kRightToLeft);
}

TEST(EpubScripts, RightToLeftBookStatesDirectionLanguageAndFonts) {
  Document d;
  d.metadata.title = "كتاب";
  d.metadata.language = "ar";
  d.blocks = {Block{doc::Heading{1, {doc::MakeText("عنوان الكتاب")}}}, Para(kArabic),
              Para("An English paragraph inside.", "en"), Para(kJapanese, "ja")};
  doc::List list;
  list.items.push_back({{Para("العرض الافتراضي")}});
  d.blocks.push_back(Block{list});
  fs::path epub = WriteEpubForCheck(d, "scripts-rtl");
  std::string opf = ReadEntry(epub, "EPUB/package.opf");
  std::string body = ReadEntry(epub, "EPUB/chapter-001.xhtml");
  std::string css = ReadEntry(epub, "EPUB/style.css");
  // An Arabic book language makes the spine progress right to left.
  EXPECT_TRUE(Has(opf, "<spine toc=\"ncx\" page-progression-direction=\"rtl\">"));
  EXPECT_TRUE(Has(body, "lang=\"ar\" xml:lang=\"ar\" dir=\"rtl\">"));
  EXPECT_TRUE(Has(body, "<h1 id=\"h-1\" dir=\"rtl\">"));
  // A block with no language of its own takes the book's ar, so it gets dir but no lang attribute.
  EXPECT_TRUE(Has(body, std::string("<p dir=\"rtl\">") + kArabic));
  // An English block inside a right-to-left book states ltr explicitly as well as its language.
  EXPECT_TRUE(Has(body, "<p dir=\"ltr\" lang=\"en\" xml:lang=\"en\">An English"));
  // Lists and their items each state the direction.
  EXPECT_TRUE(Has(body, "<ul dir=\"rtl\">\n<li dir=\"rtl\">"));
  // Fonts are declared per language for the scripts present; the check after these shows English
  // gets no rule.
  EXPECT_TRUE(Has(css, ":lang(ar) { font-family: \"Noto Naskh Arabic\""));
  EXPECT_TRUE(Has(css, ":lang(ja) { font-family: \"Noto Serif CJK JP\""));
  EXPECT_FALSE(Has(css, ":lang(en)"));
}

TEST(EpubScripts, LeftToRightBookStatesNothingNew) {
  Document d;
  d.metadata.language = "en-GB";
  d.blocks = {Para("Plain text."), Para("More text.", "en-US")};
  fs::path epub = WriteEpubForCheck(d, "scripts-ltr");
  std::string body = ReadEntry(epub, "EPUB/chapter-001.xhtml");
  // Even the en-US block is written with no lang attribute inside the en-GB book, as the exact
  // match shows.
  EXPECT_TRUE(Has(body, "<p>Plain text.</p>\n<p>More text.</p>"));
  EXPECT_FALSE(Has(body, "dir=")) << body;
  EXPECT_FALSE(Has(ReadEntry(epub, "EPUB/package.opf"), "page-progression-direction"));
  EXPECT_FALSE(Has(ReadEntry(epub, "EPUB/style.css"), ":lang("));
}

TEST(LanguageGuess, ScriptAndStatisticsTellLanguages) {
  struct Case {
    const char* text;
    const char* language;  // empty: too short to say
  } cases[] = {
      {"The quick brown fox jumps over the lazy dog and then goes home to sleep for the night.",
       "en"},
      {"Le renard brun rapide saute par-dessus le chien paresseux avant de rentrer chez lui.",
       "fr"},
      {"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
       "incididunt ut labore et dolore magna aliqua.",
       "la"},
      {kArabic, "ar"},
      {"رنگ انتخابی پیشین، برای مقایسه با رنگی که اکنون انتخاب "
       "می‌کنید.",
       "fa"},
      {"כבר נעשה שימוש בססמה. נא לבחור באחרת. תוקף הסיסמה שלך פג היום.", "he"},
      {kJapanese, "ja"},
      {"空のフィールド名", "ja"},
      {"파일에서 줄을 읽어 배열 변수에 넣습니다.", "ko"},
      {"如果您在这里删除一行，对应的提交将会丢失。设定规划器对于从工作者向主控后端传递每一个元组的"
       "代价。",
       "zh-Hans"},
      {"Installation", ""},
      {"出力形式", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> guesses = doc::GuessLanguages(c.text);
    // An empty guess list counts as no language, matching the empty expectations for short words.
    std::string first = guesses.empty() ? "" : guesses.front();
    EXPECT_EQ(first, c.language) << c.text;
  }
}

// Three Arabic blocks against two English ones replace the en-GB metadata with ar; the short
// Arabic block then needs no language of its own, and the single word takes en from the block
// before it.
TEST(LanguageAssignment, TextOutweighsTheMetadataAndShortBlocksInherit) {
  Document d;
  d.metadata.language = "en-GB";
  d.blocks = {Para("لوح ذي مستويات"), Para(kArabic), Para(kArabic),
              Para("The quick brown fox jumps over the lazy dog and goes home."),
              Para("Installation")};
  doc::AssignLanguages(d, {});
  EXPECT_EQ(d.metadata.language, "ar");
  EXPECT_EQ(d.blocks[0].language, "") << "the book's language";
  EXPECT_EQ(d.blocks[3].language, "en");
  EXPECT_EQ(d.blocks[4].language, "en") << "inherits from the block before";
}

TEST(LanguageAssignment, DeclaredLanguagesWinOverGuessing) {
  Document d;
  d.metadata.language = "en-GB";
  d.blocks = {Para(kArabic), Para("The quick brown fox jumps over the lazy dog and goes home.")};
  // Each declared language comes with a number; ar-SA then wins the metadata and en-GB replaces
  // the bare guess en on the English block.
  doc::AssignLanguages(d, {{"ar-SA", 35}, {"en-GB", 1}});
  EXPECT_EQ(d.metadata.language, "ar-SA");
  EXPECT_EQ(d.blocks[0].language, "");
  EXPECT_EQ(d.blocks[1].language, "en-GB");
}

TEST(LanguageAssignment, KeepsTheMetadataLanguageOfItsOwnText) {
  Document d;
  d.metadata.language = "en-GB";
  // Lines the statistics alone take for Scots, Danish or Latin.
  d.blocks = {Para("The quick brown fox jumps over the lazy dog and then goes home to sleep."),
              Para("A human-readable string describing the reason for the error."),
              Para("Status code was outside the regular status code range (100-999)."),
              Para("struct aes128_ctx [Context struct] struct aes192_ctx [Context struct]")};
  // With no declared languages, English lines that the statistics alone misread keep the en-GB
  // metadata, and no block gets a language of its own.
  doc::AssignLanguages(d, {});
  EXPECT_EQ(d.metadata.language, "en-GB");
  for (const Block& b : d.blocks) EXPECT_EQ(b.language, "");
}

}  // namespace
}  // namespace doc_test
