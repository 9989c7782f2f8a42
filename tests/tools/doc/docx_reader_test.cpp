// The DOCX reader on minimal packages, one feature per case.
#include <gtest/gtest.h>

#include "doc_error.h"
#include "document_io.h"
#include "model_text.h"
#include "package/zip_writer.h"
#include "test_support.h"

namespace doc_test {
namespace {

using doc::Inline;

// Builds one w:p element, adding a w:pPr block only when properties is non-empty, so P("") yields
// a bare "<w:p></w:p>" with no runs at all.
std::string P(const std::string& runs, const std::string& properties = "") {
  return "<w:p>" + (properties.empty() ? "" : "<w:pPr>" + properties + "</w:pPr>") + runs +
         "</w:p>";
}
// Builds one run whose text keeps leading and trailing spaces through xml:space="preserve"; the
// footnote case relies on this to keep the space in " Foot text.".
std::string R(const std::string& text, const std::string& properties = "") {
  return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") +
         "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
// A single-run paragraph whose look comes only from the paragraph style id given, which must exist
// in kStyles for the case to mean anything.
std::string Styled(const std::string& style, const std::string& text) {
  return P(R(text), "<w:pStyle w:val=\"" + style + "\"/>");
}

// Style sheet that Read adds to every package. Heading1 carries bold, MyChapter reaches heading
// level 2 only through basedOn, Outline3 gets level 3 from a zero-based outlineLvl of 2, Chapter
// inherits Heading1 and numbers itself with list 4, Loud is a bold body style, and EmphBold adds
// bold on top of its italic base Emph. The run property default supplies the language the metadata
// case expects.
const char kStyles[] =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:lang "
    "w:val=\"de-DE\"/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
    "w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
    "<w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"MyChapter\"><w:name w:val=\"My Chapter\"/>"
    "<w:basedOn w:val=\"Heading2\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Outline3\"><w:name w:val=\"Custom\"/>"
    "<w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Chapter\"><w:name w:val=\"Chapter\"/>"
    "<w:basedOn w:val=\"Heading1\"/><w:pPr><w:numPr><w:numId "
    "w:val=\"4\"/></w:numPr></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"><w:name w:val=\"Quote\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"SourceCode\"><w:name w:val=\"Source "
    "Code\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"WpTerm\"><w:name w:val=\"List Heading\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"WpDescription\"><w:name "
    "w:val=\"Definition\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Loud\"><w:name "
    "w:val=\"Loud\"/><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Emph\"><w:name "
    "w:val=\"Emph\"/><w:rPr><w:i/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"EmphBold\"><w:name w:val=\"Emph Bold\"/>"
    "<w:basedOn w:val=\"Emph\"/><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Verb\"><w:name w:val=\"Verbatim Char\"/></w:style>"
    "</w:styles>";

// Lists used by Item, Heading and the Chapter style. Abstract 2 drives the heading numbers: "%1."
// at level 0, "%1.%2" at level 1, "(%3)" in letters at level 2, an upper-roman level 3 starting at
// 4 under isLgl so it prints as decimal, and an empty level 4. Abstract 3 has a bullet level 1 and
// a level 2 that never restarts. Lists 6 and 7 start at the two ends of the 32-bit int range to
// test clamping.
const char kNumbering[] =
    "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:abstractNum w:abstractNumId=\"0\">"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"1\">"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"4\"/><w:numFmt "
    "w:val=\"lowerRoman\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"2\">"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.%2\"/><w:suff w:val=\"space\"/></w:lvl>"
    "<w:lvl w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/>"
    "<w:lvlText w:val=\"(%3)\"/></w:lvl>"
    "<w:lvl w:ilvl=\"3\"><w:start w:val=\"4\"/><w:numFmt w:val=\"upperRoman\"/>"
    "<w:lvlText w:val=\"%1.%4\"/><w:isLgl/></w:lvl>"
    "<w:lvl w:ilvl=\"4\"><w:numFmt w:val=\"none\"/><w:lvlText w:val=\"\"/></w:lvl>"
    "</w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"3\">"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/></w:lvl>"
    "<w:lvl w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.%2%3\"/><w:lvlRestart w:val=\"0\"/></w:lvl>"
    "</w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
    "<w:num w:numId=\"8\"><w:abstractNumId w:val=\"3\"/></w:num>"
    "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"2\"/></w:num>"
    "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"2\"/>"
    "<w:lvlOverride w:ilvl=\"2\"><w:startOverride w:val=\"2000000000\"/></w:lvlOverride></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
    "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"0\"/>"
    "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"7\"/></w:lvlOverride></w:num>"
    "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"0\"/>"
    "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"2147483647\"/></w:lvlOverride></w:num>"
    "<w:num w:numId=\"7\"><w:abstractNumId w:val=\"0\"/>"
    "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"-2147483648\"/></w:lvlOverride></w:num>"
    "</w:numbering>";

// A one-run list paragraph at list num, nesting level level; numbers are written as decimal text,
// so Item(1, 1, "a.1") gives ilvl 1 and numId 1.
std::string Item(int num, int level, const std::string& text) {
  return P(R(text), "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
                        std::to_string(num) + "\"/></w:numPr>");
}

// A run holding one complex-field marker; callers pass "begin", "separate" or "end" and must pair
// begin with end themselves.
std::string Field(const std::string& type) {
  return "<w:r><w:fldChar w:fldCharType=\"" + type + "\"/></w:r>";
}
// The run with a field's instruction text, placed between a begin and a separate marker.
std::string Instruction(const std::string& text) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + text + "</w:instrText></w:r>";
}

// Wraps paragraphs in an anchored DrawingML shape with a text box, the form the TextBoxes cases
// expect to be flattened in place.
std::string DrawingTextBox(const std::string& paragraphs) {
  return "<w:r><w:drawing><wp:anchor><wp:docPr id=\"9\" name=\"Text Box\"/><a:graphic>"
         "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
         "<wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
         "<wps:txbx><w:txbxContent>" +
         paragraphs +
         "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
         "</w:drawing></w:r>";
}
// The same text box in the VML form, so both shapes are tested through one reader path.
std::string VmlTextBox(const std::string& paragraphs) {
  return "<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + paragraphs +
         "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
}

// A heading paragraph at `level` numbered by list 4 at `list_level`.
std::string Heading(int level, int list_level, const std::string& text) {
  // The style is capped at Heading2, so levels 3 and up rely on outlineLvl alone: Heading(4, 3,
  // "Legal") uses Heading2, outlineLvl 3 (h4) and list level 3.
  return P(R(text), "<w:pStyle w:val=\"Heading" + std::to_string(std::min(level, 2)) +
                        "\"/><w:outlineLvl w:val=\"" + std::to_string(level - 1) +
                        "\"/><w:numPr><w:ilvl w:val=\"" + std::to_string(list_level) +
                        "\"/><w:numId w:val=\"4\"/></w:numPr>");
}

// parts is taken by value so the caller's copy is never changed; emplace leaves in place a styles
// or numbering part the caller already set.
doc::Document Read(const std::string& body, DocxParts parts = {}) {
  parts.body = body;
  parts.parts.emplace("word/styles.xml", kStyles);
  parts.parts.emplace("word/numbering.xml", kNumbering);
  return ReadDocxParts(parts);
}

// One table-driven outline case; name becomes the test name and the PrintTo text, so it must be a
// valid test identifier.
struct OutlineCase {
  const char* name;
  // The body XML, without the document and body wrapper that ReadDocxParts supplies.
  std::string body;
  // The expected Outline text: one line per block, indented two spaces per nesting level.
  std::string outline;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const OutlineCase& c, std::ostream* out) {
  *out << c.name;
}

// Empty fixture; each instance gets its OutlineCase through GetParam.
class DocxOutline : public testing::TestWithParam<OutlineCase> {};

// Compares only the block outline, so marks, links and notes are checked by the plain tests
// further down.
TEST_P(DocxOutline, ReadsTheStructure) {
  EXPECT_EQ(Outline(Read(GetParam().body).blocks), GetParam().outline);
}

// The last argument turns each case's name into its test name in place of a running index.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocxOutline,
    testing::Values(
        OutlineCase{"HeadingStylesBasedOnAndOutlineLevels",
                    Styled("Heading1", "One") + Styled("MyChapter", "Two") +
                        Styled("Outline3", "Three") + P(R("Four"), "<w:outlineLvl w:val=\"3\"/>") +
                        Styled("Title", "Book"),
                    "h1 One\nh2 Two\nh3 Three\nh4 Four\nh1 Book\n"},
        OutlineCase{"NumberedHeadingsKeepTheirNumber",
                    Styled("Chapter", "Intro") + Heading(2, 1, "Scope") + Heading(2, 1, "Aims") +
                        Styled("Chapter", "Results") + Heading(2, 1, "Data") +
                        Heading(3, 2, "Raw") + Heading(3, 2, "Clean") + Heading(4, 3, "Legal") +
                        Heading(5, 4, "Unnumbered") +
                        P(R("Off"),
                          "<w:pStyle w:val=\"Chapter\"/><w:numPr><w:numId "
                          "w:val=\"0\"/></w:numPr>") +
                        P(R("Huge"),
                          "<w:pStyle w:val=\"Heading2\"/><w:outlineLvl w:val=\"2\"/>"
                          "<w:numPr><w:ilvl w:val=\"2\"/><w:numId w:val=\"5\"/></w:numPr>"),
                    "h1 1. Intro\nh2 1.1 Scope\nh2 1.2 Aims\nh1 2. Results\nh2 2.1 Data\n"
                    "h3 (a) Raw\nh3 (b) Clean\nh4 2.4 Legal\nh5 Unnumbered\nh1 Off\n"
                    "h3 (2000000000) Huge\n"},
        // Word counts a level that was skipped as used at its start value.
        OutlineCase{"SkippedLevelsCountAsUsed",
                    Heading(2, 1, "Early") + Styled("Chapter", "First") + Heading(3, 2, "Deep") +
                        Heading(2, 1, "Next"),
                    "h2 1.1 Early\nh1 2. First\nh3 (a) Deep\nh2 2.2 Next\n"},
        // A bullet level shows nothing in a deeper level's number; a level
        // that never restarts counts on over the items above it.
        OutlineCase{"BulletLevelsInNumbersAndLevelsThatNeverRestart",
                    P(R("One"),
                      "<w:pStyle w:val=\"Heading1\"/><w:numPr><w:ilvl w:val=\"0\"/>"
                      "<w:numId w:val=\"8\"/></w:numPr>") +
                        P(R("Deep"),
                          "<w:pStyle w:val=\"Heading2\"/><w:numPr><w:ilvl w:val=\"2\"/>"
                          "<w:numId w:val=\"8\"/></w:numPr>") +
                        P(R("Two"),
                          "<w:pStyle w:val=\"Heading1\"/><w:numPr><w:ilvl w:val=\"0\"/>"
                          "<w:numId w:val=\"8\"/></w:numPr>") +
                        P(R("Deeper"),
                          "<w:pStyle w:val=\"Heading2\"/><w:numPr><w:ilvl "
                          "w:val=\"2\"/><w:numId w:val=\"8\"/></w:numPr>"),
                    "h1 1. One\nh2 1.1 Deep\nh1 2. Two\nh2 2.2 Deeper\n"},
        OutlineCase{"StartValuesAtTheIntegerLimitsAreKeptInRange",
                    Item(6, 0, "top") + Item(6, 0, "next") + Item(7, 0, "bottom"),
                    "ol 2000000000\n  li\n    p top\n  li\n    p next\nol 0\n  li\n    p bottom\n"},
        OutlineCase{"EmptyParagraphsAreSpacingOnly", P("") + P(R("  ")) + P(R("text")), "p text\n"},
        OutlineCase{
            "NestedListsStartValuesAndContinuation",
            Item(1, 0, "a") + Item(1, 1, "a.1") + Item(1, 1, "a.2") + Item(1, 0, "b") +
                P(R("between")) + Item(1, 0, "c") + Item(2, 0, "iv") + Item(3, 0, "seven"),
            "ol 1\n  li\n    p a\n    ul\n      li\n        p a.1\n      li\n        p a.2\n  li\n "
            "   p b\n"
            "p between\nol 3\n  li\n    p c\nol 4\n  li\n    p iv\nol 7\n  li\n    p seven\n"},
        OutlineCase{"QuoteAndCodeParagraphsJoin",
                    Styled("Quote", "q1") + Styled("Quote", "q2") + Styled("SourceCode", "int a;") +
                        P("", "<w:pStyle w:val=\"SourceCode\"/>") + Styled("SourceCode", "int b;"),
                    "quote\n  p q1\n  p q2\ncode int a;\n\nint b;\n"},
        OutlineCase{"DefinitionStylesMakeADefinitionList",
                    Styled("WpTerm", "apple") + Styled("WpDescription", "A fruit.") +
                        Styled("WpDescription", "Round.") + Styled("WpTerm", "pear") +
                        Styled("WpTerm", "quince") + Styled("WpDescription", "Both yellow.") +
                        P(R("after")) + Styled("WpDescription", "no term before"),
                    "dl\n  dt apple\n    p A fruit.\n    p Round.\n  dt pear\n  dt quince\n    p "
                    "Both yellow.\np after\np no term before\n"},
        OutlineCase{
            "TableSpansMergesAndHeader",
            "<w:tbl><w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr><w:gridSpan "
            "w:val=\"2\"/></w:tcPr>" +
                P(R("wide")) +
                "</w:tc></w:tr><w:tr><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>" +
                P(R("tall")) + "</w:tc><w:tc>" + P(R("x")) +
                "</w:tc></w:tr><w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc><w:tc>" +
                P(R("y")) + "</w:tc></w:tr></w:tbl>",
            "table\n  th-row\n    cell 2x1\n      p wide\n  row\n    cell 1x2\n      p tall\n    "
            "cell 1x1\n"
            "      p x\n  row\n    cell 1x1\n      p y\n"},
        OutlineCase{"NestedTable",
                    "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc>" + P(R("inner")) +
                        "</w:tc></w:tr></w:tbl>" + P("") + "</w:tc></w:tr></w:tbl>",
                    "table\n  row\n    cell 1x1\n      table\n        row\n          cell 1x1\n    "
                    "        p inner\n"},
        OutlineCase{"TrackedChangesShowInsertionsDropDeletions",
                    P(R("kept ") + "<w:ins>" + R("added") +
                      "</w:ins><w:del><w:r><w:delText>gone</w:delText></w:r></w:del>"),
                    "p kept added\n"},
        OutlineCase{"ContentControlsSmartTagsAndCustomXmlUnwrap",
                    "<w:sdt><w:sdtPr><w:alias w:val=\"x\"/></w:sdtPr><w:sdtContent>" +
                        P("<w:smartTag>" + R("tagged") + "</w:smartTag><w:sdt><w:sdtContent>" +
                          R(" inline") + "</w:sdtContent></w:sdt>") +
                        "</w:sdtContent></w:sdt><w:customXml>" + P(R("custom")) + "</w:customXml>",
                    "p tagged inline\np custom\n"},
        OutlineCase{
            "AlternateContentTakesTheFallback",
            P("<mc:AlternateContent><mc:Choice Requires=\"w14\">" + R("new") +
              "</mc:Choice><mc:Fallback>" + R("old") + "</mc:Fallback></mc:AlternateContent>"),
            "p old\n"},
        OutlineCase{"FieldsKeepTheirResult",
                    P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE "
                      "</w:instrText></w:r>"
                      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                      R("7") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + R(" end")),
                    "p 7 end\n"},
        OutlineCase{
            "TableOfContentsFieldsLoseTheirResult",
            P(Field("begin") + Instruction(" TOC \\o &quot;1-3&quot; \\h ") + Field("separate") +
              "<w:hyperlink w:anchor=\"_Toc1\">" + R("Intro\t") + Field("begin") +
              Instruction(" PAGEREF _Toc1 \\h ") + Field("separate") + R("1") + Field("end") +
              "</w:hyperlink>") +
                P("<w:hyperlink w:anchor=\"_Toc2\">" + R("Results\t7") + "</w:hyperlink>") +
                P(Field("end")) +
                P(R("Body ") + Field("begin") + Instruction(" PAGE ") + Field("separate") + R("3") +
                  Field("end")) +
                P("<w:fldSimple w:instr=\" TOC \\o \">" + R("Old entry 2") + "</w:fldSimple>") +
                "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/>"
                "</w:docPartObj></w:sdtPr><w:sdtContent>" +
                Styled("Heading1", "Contents") + P(R("Chapter 1\t1")) + "</w:sdtContent></w:sdt>" +
                P(R("After")),
            "p Body 3\np After\n"},
        OutlineCase{"TextBoxesStandWhereTheyAre",
                    P(R("before ") + DrawingTextBox(P(R("boxed")) + P(R("box two"))) + R("after")) +
                        P(R("Head") + VmlTextBox(P(R("aside"))) + R("ing"),
                          "<w:pStyle w:val=\"Heading1\"/>") +
                        P(R("item") + VmlTextBox(P(R("in item"))),
                          "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>") +
                        P(DrawingTextBox(P(R("outer")) + P(VmlTextBox(P(R("inner")))))),
                    "p before \np boxed\np box two\np after\nh1 Heading\np aside\nol 1\n  li\n"
                    "    p item\n    p in item\np outer\np inner\n"},
        OutlineCase{"PageBreakSplitsAndHorizontalRule",
                    P(R("before") + "<w:r><w:br w:type=\"page\"/></w:r>" + R("after")) +
                        P("", "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\"/></w:pBdr>"),
                    "p before\npage \np after\nhr\n"}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

const std::string kSquareSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 "
    "10\"><rect width=\"10\" height=\"10\" fill=\"#36c\"/></svg>";

// Inlines of the first block; std::get throws if that block is not a Paragraph, and at() throws on
// an empty document, so a wrong shape fails loudly rather than reading garbage.
std::vector<Inline> InlinesOf(const doc::Document& document) {
  return std::get<doc::Paragraph>(document.blocks.at(0).content).content;
}

// Twelve runs but eleven expectations: the vanish run is expected to be dropped. "not" shows a
// direct w:b of 0 cancelling the bold from EmphBold while the italic from its base Emph stays.
// "mono" shows a Courier New font counting as code alongside direct bold.
TEST(DocxReader, RunFormattingStacksStylesAndDirectProperties) {
  doc::Document d =
      Read(P(R("b", "<w:b/>") + R("i", "<w:rStyle w:val=\"Emph\"/>") +
             R("ib", "<w:rStyle w:val=\"EmphBold\"/>") +
             R("not", "<w:rStyle w:val=\"EmphBold\"/><w:b w:val=\"0\"/>") +
             R("u", "<w:u w:val=\"single\"/>") + R("s", "<w:strike/>") +
             R("sup", "<w:vertAlign w:val=\"superscript\"/>") +
             R("sub", "<w:vertAlign w:val=\"subscript\"/>") + R("sc", "<w:smallCaps/>") +
             R("code", "<w:rStyle w:val=\"Verb\"/>") +
             R("mono", "<w:rFonts w:ascii=\"Courier New\"/><w:b/>") + R("hidden", "<w:vanish/>")));
  // Order must match the run order in the paragraph, since inlines are compared by index.
  std::vector<std::pair<std::string, doc::Marks>> expected = {{"b", doc::kStrong},
                                                              {"i", doc::kEmphasis},
                                                              {"ib", doc::kEmphasis | doc::kStrong},
                                                              {"not", doc::kEmphasis},
                                                              {"u", doc::kUnderline},
                                                              {"s", doc::kStrike},
                                                              {"sup", doc::kSuperscript},
                                                              {"sub", doc::kSubscript},
                                                              {"sc", doc::kSmallCaps},
                                                              {"code", doc::kCode},
                                                              {"mono", doc::kCode | doc::kStrong}};
  std::vector<Inline> inlines = InlinesOf(d);
  // Asserting the count first stops the loop from indexing past the end, and also shows that
  // adjacent runs stay separate inlines.
  ASSERT_EQ(inlines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::get<doc::Text>(inlines[i].content).text, expected[i].first);
    // Streaming the text names the failing run in the output.
    EXPECT_EQ(inlines[i].marks, expected[i].second) << expected[i].first;
  }
}

// The bold in the Loud paragraph style reaches its runs as kStrong, while the bold that Heading1
// declares is not copied into the heading's inline marks.
TEST(DocxReader, ParagraphStyleFormattingAppliesButNotAHeadingsLook) {
  doc::Document d = Read(Styled("Loud", "loud") + Styled("Heading1", "Plain heading"));
  EXPECT_EQ(InlinesOf(d)[0].marks, doc::kStrong);
  EXPECT_EQ(std::get<doc::Heading>(d.blocks[1].content).content[0].marks, 0);
}

TEST(DocxReader, LinksBookmarksBreaksAndTabs) {
  DocxParts parts;
  // The external hyperlink target contains an escaped ampersand, which the reader must unescape
  // once.
  parts.relationships =
      "<Relationship Id=\"rL\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "hyperlink\" Target=\"https://example.org/a?b=1&amp;c=2\" TargetMode=\"External\"/>";
  // Expected inline order: the bookmark anchor (its end emits nothing), "x", the relationship
  // link, the internal anchor link, "a\tb", a line break, "c", the simple-field link and the
  // complex-field link, nine in all.
  doc::Document d =
      Read(P("<w:bookmarkStart w:id=\"1\" w:name=\"target\"/><w:bookmarkEnd w:id=\"1\"/>" + R("x") +
             "<w:hyperlink r:id=\"rL\">" + R("web") +
             "</w:hyperlink><w:hyperlink w:anchor=\"target\">" + R("inside") +
             "</w:hyperlink><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t></w:r>"
             "<w:fldSimple w:instr=\" HYPERLINK &quot;https://simple.example/&quot; \">" +
             R("simple") +
             "</w:fldSimple>"
             "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText "
             "xml:space=\"preserve\"> HYPERLINK \\l "
             "&quot;target&quot; </w:instrText></w:r><w:r><w:fldChar "
             "w:fldCharType=\"separate\"/></w:r>" +
             R("field") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
           parts);
  std::vector<Inline> in = InlinesOf(d);
  ASSERT_EQ(in.size(), 9u);
  EXPECT_EQ(std::get<doc::Anchor>(in[0].content).id, "target");
  // The &amp; in the relationship target comes back as a single ampersand.
  EXPECT_EQ(in[2].link, "https://example.org/a?b=1&c=2");
  EXPECT_EQ(in[3].link, "#target");
  // A w:tab joins the text around it into one Text inline with a tab character.
  EXPECT_EQ(std::get<doc::Text>(in[4].content).text, "a\tb");
  EXPECT_TRUE(std::holds_alternative<doc::LineBreak>(in[5].content));
  EXPECT_EQ(in[7].link, "https://simple.example/");
  EXPECT_EQ(std::get<doc::Text>(in[8].content).text, "field");
  // A HYPERLINK field with the \l switch becomes an internal "#" link, the same as a w:anchor
  // hyperlink.
  EXPECT_EQ(in[8].link, "#target");
}

TEST(DocxReader, FootnotesAndEndnotes) {
  DocxParts parts;
  std::string ns = std::string(kWordNamespaces);
  // The id -1 separator note must not become a note; the footnoteRef run contributes nothing, so
  // the outline keeps only the preserved leading space, giving two spaces after "p".
  parts.parts["word/footnotes.xml"] =
      "<w:footnotes" + ns +
      "><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
      "</w:footnote><w:footnote w:id=\"2\"><w:p><w:r><w:footnoteRef/></w:r>" +
      R(" Foot text.") + "</w:p></w:footnote></w:footnotes>";
  // ns is spliced straight into each root start tag as attribute text.
  parts.parts["word/endnotes.xml"] = "<w:endnotes" + ns + "><w:endnote w:id=\"5\">" +
                                     P(R("End text.")) + "</w:endnote></w:endnotes>";
  // References alternate with text, so the note references land at inline indexes 1 and 3.
  doc::Document d = Read(P(R("a") + "<w:r><w:footnoteReference w:id=\"2\"/></w:r>" + R("b") +
                           "<w:r><w:endnoteReference w:id=\"5\"/></w:r>"),
                         parts);
  // Notes are expected in reference order, footnote first, each with its own kind.
  ASSERT_EQ(d.notes.size(), 2u);
  EXPECT_EQ(d.notes[0].kind, doc::NoteKind::kFootnote);
  EXPECT_EQ(Outline(d.notes[0].blocks), "p  Foot text.\n");
  EXPECT_EQ(d.notes[1].kind, doc::NoteKind::kEndnote);
  std::vector<Inline> in = InlinesOf(d);
  // References are matched to the ids the reader assigned in d.notes, not to the raw ids 2 and 5
  // in the XML.
  EXPECT_EQ(std::get<doc::NoteRef>(in[1].content).note_id, d.notes[0].id);
  EXPECT_EQ(std::get<doc::NoteRef>(in[3].content).note_id, d.notes[1].id);
}

// A picture; svg_rel names the SVG Word keeps beside the blip's fallback bitmap.
std::string Drawing(const std::string& frame, const std::string& rel, const std::string& alt,
                    const std::string& svg_rel = "") {
  // Adds the SVG extension inside the blip only when svg_rel is set; the blip's own r:embed stays
  // the bitmap fallback.
  std::string svg =
      svg_rel.empty()
          ? ""
          : "<a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\"><asvg:svgBlip "
            "xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" r:embed=\"" +
                svg_rel + "\"/></a:ext></a:extLst>";
  // frame is "inline" or "anchor". The extent is in EMU at 12700 per point, so 1270000 by 635000
  // should read as 100 by 50 points.
  return "<w:r><w:drawing><wp:" + frame +
         "><wp:extent cx=\"1270000\" cy=\"635000\"/><wp:docPr id=\"1\" name=\"P\" descr=\"" + alt +
         "\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:blipFill><a:blip r:embed=\"" +
         rel + "\">" + svg +
         "</a:blip></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:" + frame +
         "></w:drawing></w:r>";
}

// rI points inside the package, rX is an external target, rE climbs above the package root and rM
// names a part that does not exist; only rI is expected to yield an image.
TEST(DocxReader, ImagesInlineAnchoredVmlExternalAndEscaping) {
  DocxParts parts;
  std::string image_type =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
  parts.relationships = "<Relationship Id=\"rI\" Type=\"" + image_type +
                        "\" Target=\"media/one.png\"/>"
                        "<Relationship Id=\"rX\" Type=\"" +
                        image_type +
                        "\" Target=\"file:///etc/hostname\" TargetMode=\"External\"/>"
                        "<Relationship Id=\"rE\" Type=\"" +
                        image_type +
                        "\" Target=\"../../../../etc/hostname\"/>"
                        "<Relationship Id=\"rM\" Type=\"" +
                        image_type + "\" Target=\"media/missing.png\"/>";
  // The picture is 20 by 10 pixels, yet the expected size is 100 by 50 points, so size must come
  // from the drawing extent, not the pixels.
  parts.parts["word/media/one.png"] = TinyPng(20, 10);
  doc::Document d = Read(
      P(R("before") + Drawing("inline", "rI", "Inline one") + R("after")) +
          P(Drawing("anchor", "rI", "Anchored")) +
          P("<w:r><w:pict><v:shape alt=\"Vml one\" style=\"width:72pt;height:36pt\"><v:imagedata "
            "r:id=\"rI\"/></v:shape></w:pict></w:r>") +
          P(Drawing("inline", "rX", "External")) + P(Drawing("inline", "rE", "Escaping")) +
          P(Drawing("inline", "rM", "Missing")),
      parts);
  EXPECT_EQ(
      Outline(d.blocks),
      "p before\nimage ok alt=Inline one\np after\nimage ok alt=Anchored\nimage ok alt=Vml one\n"
      "image (none) alt=External\nimage (none) alt=Escaping\nimage (none) alt=Missing\n");
  // Three drawings use rI but only one image is stored, so references to the same part share one
  // entry.
  ASSERT_EQ(d.images.size(), 1u);
  EXPECT_EQ(d.images.begin()->second.media_type, "image/png");
  const auto& first = std::get<doc::Image>(d.blocks[1].content);
  EXPECT_DOUBLE_EQ(first.width_pt, 100);
  EXPECT_DOUBLE_EQ(first.height_pt, 50);
  // The VML size comes from the shape's style, 72pt wide.
  EXPECT_DOUBLE_EQ(std::get<doc::Image>(d.blocks[4].content).width_pt, 72);
}

TEST(DocxReader, SvgPicturesPassThroughAndUnsafeOnesFallBackToTheirBitmap) {
  DocxParts parts;
  std::string image_type =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
  // Each relationship id equals its file name, which lets Drawing refer to a part by name.
  for (const char* name : {"fallback.png", "vector.svg", "scripted.svg", "chart.emf"}) {
    parts.relationships += "<Relationship Id=\"" + std::string(name) + "\" Type=\"" + image_type +
                           "\" Target=\"media/" + name + "\"/>";
  }
  parts.parts["word/media/fallback.png"] = TinyPng(4, 4);
  parts.parts["word/media/vector.svg"] = kSquareSvg;
  // An SVG with a script element; the case expects its picture to use the PNG fallback instead.
  parts.parts["word/media/scripted.svg"] =
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>";
  // The explicit length keeps the embedded zero bytes; the pointer-only constructor would stop at
  // the first zero.
  parts.parts["word/media/chart.emf"] = std::string("\x01\0\0\0 EMF", 8);
  doc::Document d = Read(P(Drawing("inline", "fallback.png", "Vector", "vector.svg")) +
                             P(Drawing("inline", "fallback.png", "Scripted", "scripted.svg")) +
                             P(Drawing("inline", "vector.svg", "Plain SVG")) +
                             P(Drawing("inline", "chart.emf", "Metafile")),
                         parts);
  // Three pictures resolve and the metafile resolves to none but keeps its alt text.
  EXPECT_EQ(Outline(d.blocks),
            "image ok alt=Vector\nimage ok alt=Scripted\nimage ok alt=Plain SVG\n"
            "image (none) alt=Metafile\n");
  std::vector<std::string> media_types;
  for (const doc::Block& block : d.blocks) {
    const std::string& id = std::get<doc::Image>(block.content).image_id;
    // An image with no resolved data has an empty image_id, recorded as an empty media type
    // instead of a failed lookup.
    media_types.push_back(id.empty() ? "" : d.images.at(id).media_type);
  }
  // Vector takes its SVG, Scripted falls back to PNG, a blip that is itself an SVG stays SVG, and
  // the metafile has none.
  EXPECT_EQ(media_types,
            (std::vector<std::string>{"image/svg+xml", "image/png", "image/svg+xml", ""}));

  // Writes an EPUB from the read document to check that the SVG survives output.
  fs::path epub = WriteEpubForCheck(d, "svg-pictures");
  EXPECT_NE(ReadEntry(epub, "EPUB/package.opf").find("media-type=\"image/svg+xml\""),
            std::string::npos);
  // The first stored image is written byte for byte unchanged.
  EXPECT_EQ(ReadEntry(epub, "EPUB/images/image-001.svg"), kSquareSvg);
  std::string chapter = ReadEntry(epub, "EPUB/chapter-001.xhtml");
  EXPECT_NE(chapter.find("<img src=\"images/image-001.svg\" alt=\"Vector\""), std::string::npos);
  // The metafile's alt text still reaches the chapter although no image file exists for it.
  EXPECT_NE(chapter.find("Metafile"), std::string::npos);

  // The DOCX the tools write in between keeps the SVG as well.
  TempDir dir;
  // Round trip through the DOCX writer: its content types must register the svg extension, and
  // reading back must give the same bytes.
  doc::WriteDocument(d, dir / "again.docx", doc::OutputFormat::kDocx);
  EXPECT_NE(ReadEntry(dir / "again.docx", "[Content_Types].xml").find("Extension=\"svg\""),
            std::string::npos);
  doc::Document again = doc::ReadDocument(dir / "again.docx");
  EXPECT_EQ(again.images.at(std::get<doc::Image>(again.blocks.at(0).content).image_id).bytes,
            kSquareSvg);
}

TEST(DocxReader, NumberedHeadingsTextBoxesAndNoPrintedContentsInTheBook) {
  // A TOC field spread over two paragraphs comes first; it is expected to vanish from the book
  // while the numbered Chapter and Heading paragraphs feed the navigation.
  doc::Document d =
      Read(P(Field("begin") + Instruction(" TOC \\o ") + Field("separate") + R("Intro\t1")) +
           P(R("Results\t2") + Field("end")) + Styled("Chapter", "Intro") +
           P(R("Seen ") + DrawingTextBox(P(R("Boxed aside"))) + R("here.")) +
           Styled("Chapter", "Results") + Heading(2, 1, "Data") + P(R("Numbers.")));
  fs::path epub = WriteEpubForCheck(d, "word-features");
  std::string nav = ReadEntry(epub, "EPUB/nav.xhtml");
  // Navigation titles carry the list numbers, for example "2.1 Data" from Heading(2, 1) under the
  // second Chapter.
  for (const char* entry : {">1. Intro</a>", ">2. Results</a>", ">2.1 Data</a>"})
    EXPECT_NE(nav.find(entry), std::string::npos) << entry;
  // Joins every chapter file so the checks hold however the book is split into chapters.
  std::string book;
  for (const std::string& name : EntryNames(epub)) {
    if (name.find("chapter-") != std::string::npos) book += ReadEntry(epub, name);
  }
  // The printed contents entry "Intro\t1" must not appear anywhere in the book.
  EXPECT_EQ(book.find("Intro\t1"), std::string::npos);
  // The text box lands between the text before and after it in reading order.
  EXPECT_LT(book.find("Seen"), book.find("Boxed aside"));
  EXPECT_LT(book.find("Boxed aside"), book.find("here."));
}

TEST(DocxReader, MetadataFromCorePropertiesAndLanguageFromStyles) {
  DocxParts parts;
  // A core properties part with title, creators, subject, description and creation date, in the
  // three namespaces the reader must match.
  parts.parts["docProps/core.xml"] =
      "<cp:coreProperties "
      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">"
      "<dc:title>The Title</dc:title><dc:creator>Ann One; Bob "
      "Two</dc:creator><dc:subject>Subj</dc:subject>"
      "<dc:description>Desc</dc:description><dcterms:created>2021-03-04T05:06:07Z</dcterms:created>"
      "</cp:coreProperties>";
  doc::Document d = Read(P(R("x")), parts);
  EXPECT_EQ(d.metadata.title, "The Title");
  // The creator field is split at the semicolon and each name trimmed of its surrounding space.
  EXPECT_EQ(d.metadata.authors, (std::vector<std::string>{"Ann One", "Bob Two"}));
  EXPECT_EQ(d.metadata.subject, "Subj");
  EXPECT_EQ(d.metadata.description, "Desc");
  EXPECT_EQ(d.metadata.date, "2021-03-04T05:06:07Z");
  // Language comes from the style defaults in kStyles, as core.xml has no language element.
  EXPECT_EQ(d.metadata.language, "de-DE");
}

TEST(DocxReader, StrictNamespacesReadLikeTransitional) {
  TempDir dir;
  // Builds the package by hand rather than through Read, so it holds only the relationships part
  // and the document: no styles, numbering or content types.
  fs::path file = dir / "strict.docx";
  // The Strict namespace under another prefix, and Strict relationship types.
  std::string strict =
      "<?xml version=\"1.0\"?><x:document "
      "xmlns:x=\"http://purl.oclc.org/ooxml/wordprocessingml/main\">"
      "<x:body><x:p><x:pPr><x:outlineLvl x:val=\"0\"/></x:pPr><x:r><x:t>Strict "
      "heading</x:t></x:r></x:p>"
      "<x:p><x:r><x:rPr><x:i/></x:rPr><x:t>text</x:t></x:r></x:p></x:body></x:document>";
  {
    // The writer is scoped so the archive is closed and complete before ReadDocument opens it.
    doc::ZipWriter zip(file, file.string());
    zip.Add("_rels/.rels",
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" "
            "Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument\" "
            "Target=\"word/document.xml\"/></Relationships>");
    zip.Add("word/document.xml", strict);
    zip.Close();
  }
  doc::Document d = doc::ReadDocument(file);
  // outlineLvl 0 under the Strict namespace still yields h1, and w:i still yields emphasis,
  // showing elements are matched by namespace URI rather than by prefix.
  EXPECT_EQ(Outline(d.blocks), "h1 Strict heading\np text\n");
  EXPECT_EQ(std::get<doc::Paragraph>(d.blocks[1].content).content[0].marks, doc::kEmphasis);
}

}  // namespace
}  // namespace doc_test
