// The RTF reader on hand-made files, one feature per case, and on hostile
// ones.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "doc_error.h"
#include "document_io.h"
#include "model_text.h"
#include "test_support.h"

namespace doc_test {
namespace {

// Reads from memory under the name test.rtf, which the deep-nesting test expects to see in its
// error message.
doc::Document Read(const std::string& rtf) {
  return doc::ReadDocumentFromBytes(rtf, "test.rtf");
}

std::string OutlineOf(const std::string& rtf) {
  return Outline(Read(rtf).blocks);
}

// Text with its marks: "a{s:b}{es:c}" for plain a, strong b, emphasised strong c.
std::string Marked(const doc::Inlines& inlines) {
  // Each mark bit maps to one letter, written in this table's order, so strong emphasis always
  // shows as es whichever way its bits were set.
  static const std::pair<doc::Mark, char> kCodes[] = {
      {doc::kEmphasis, 'e'},    {doc::kStrong, 's'},    {doc::kUnderline, 'u'}, {doc::kStrike, 'x'},
      {doc::kSuperscript, '^'}, {doc::kSubscript, '_'}, {doc::kSmallCaps, 'k'}, {doc::kCode, 'c'}};
  std::string out;
  for (const doc::Inline& piece : inlines) {
    auto* text = std::get_if<doc::Text>(&piece.content);
    // Only text pieces are shown; note references, anchors and breaks drop out, which is why four
    // pieces in the footnote test show as Text more.
    if (text == nullptr) continue;
    std::string codes;
    for (const auto& [mark, code] : kCodes) {
      if (piece.marks & mark) codes += code;
    }
    // A link follows an arrow and forces braces even with no marks, giving {:here->#sec}.
    std::string shown = piece.link.empty() ? text->text : text->text + "->" + piece.link;
    out += codes.empty() && piece.link.empty() ? shown : "{" + codes + ":" + shown + "}";
  }
  return out;
}

// Skips headings and other blocks to the first paragraph; with none it records a failure and
// returns a static empty list so the caller still gets a valid reference.
const doc::Inlines& FirstParagraph(const doc::Document& document) {
  for (const doc::Block& block : document.blocks) {
    if (auto* p = std::get_if<doc::Paragraph>(&block.content)) return p->content;
  }
  static const doc::Inlines kNone;
  ADD_FAILURE() << "no paragraph";
  return kNone;
}

// Writes each byte as two lowercase hex digits, high half first, the form RTF picture data takes;
// the byte 0x1F becomes 1f.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

struct Case {
  const char* name;
  std::string rtf;
  std::string outline;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class RtfOutline : public testing::TestWithParam<Case> {};

TEST_P(RtfOutline, ReadsAsExpected) {
  EXPECT_EQ(OutlineOf(GetParam().rtf), GetParam().outline);
}

// Style 1 is named heading 1 and has a bold look, style 2 has outline level 1, style 5 is based on
// style 2, styles 3, 4 and 6 are named Title, Quote and HTML Preformatted, and 7 is a character
// style.
const char kStyleSheet[] =
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}{\\s2\\outlinelevel1 Chapter;}"
    "{\\s3 Title;}{\\s4 Quote;}{\\s5\\sbasedon2 Section;}{\\s6 HTML Preformatted;}"
    "{\\*\\cs7 Source Text;}}";

// Bullets at level 0, decimal from 3 at level 1, and a list that restarts.
const char kListTable[] =
    "{\\*\\listtable{\\list\\listtemplateid1"
    "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}"
    "{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'03\\'00.\\'01;}{\\levelnumbers\\'01\\'03;"
    "}}"
    "\\listid100}"
    "{\\list{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'00);}}\\listid200}}"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid200\\listoverridecount0\\ls2}}";

const std::string kTableRow2 = "\\trowd\\cellx2000\\cellx4000 ";

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfOutline,
    testing::Values(
        Case{"ParagraphsAndBreaks", "{\\rtf1\\ansi First\\par Second\\line line\\par Last}",
             "p First\np Second line\np Last\n"},
        Case{"UnicodeWithFallbacks",
             "{\\rtf1\\ansi\\uc1 caf\\u233?\\par {\\uc0 na\\u239 ve}\\par {\\uc2 \\u1076\\'e4\\'e4 "
             "x}\\par \\u-10179?\\u-8704?\\par}",
             "p caf\xC3\xA9\np na\xC3\xAFve\np \xD0\xB4 x\np \xF0\x9F\x98\x80\n"},
        Case{"DocumentCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
             "p \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n"},
        Case{"FontCodePages",
             "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times;}{\\f1\\fcharset204 Arial Cyr;}"
             "{\\f2\\fcharset128 MS Mincho;}{\\f3\\fcharset161 Greek;}{\\f4\\cpg1253 G;}}"
             "\\f0 caf\\'e9 {\\f1 \\'e4\\'e0} {\\f2 \\'82\\'a0\\'82\\'a2} {\\f3 \\'e1}{\\f4 "
             "\\'e2}\\par}",
             "p caf\xC3\xA9 \xD0\xB4\xD0\xB0 \xE3\x81\x82\xE3\x81\x84 \xCE\xB1\xCE\xB2\n"},
        Case{"MacRoman", "{\\rtf1\\mac \\'8e\\'8f\\par}", "p \xC3\xA9\xC3\xA8\n"},
        Case{"EscapedSymbols", "{\\rtf1 a\\{b\\}c\\\\d\\~e\\emdash f\\ldblquote g\\rdblquote\\par}",
             "p a{b}c\\d\xC2\xA0"
             "e\xE2\x80\x94"
             "f\xE2\x80\x9Cg\xE2\x80\x9D\n"},
        Case{"HiddenDeletedAndSkippedDestinations",
             "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\header Head\\par}{\\footer Foot}"
             "{\\*\\unknown x}A{\\v hidden}B{\\deleted gone}C{\\*\\bkmkend x}{\\listtext 1.}"
             "{\\*\\generator Writer;}\\par}",
             "p ABC\n"},
        Case{"HeadingsByStyleNameOutlineLevelAndDirectLevel",
             std::string("{\\rtf1") + kStyleSheet +
                 "\\pard\\s1 One\\par\\pard\\s2 Two\\par\\pard\\s5 Based\\par"
                 "\\pard\\outlinelevel2 Three\\par\\pard\\s1\\outlinelevel9 Not\\par}",
             "h1 One\nh2 Two\nh2 Based\nh3 Three\np Not\n"},
        Case{"TitleQuoteAndCodeStyles",
             std::string("{\\rtf1") + kStyleSheet +
                 "\\pard\\s3 The Title\\par\\pard\\s4 Said once\\par\\pard\\s4 and twice\\par"
                 "\\pard\\s6 int x;\\par\\pard\\s6 x++;\\par}",
             "h1 The Title\nquote\n  p Said once\n  p and twice\ncode int x;\nx++;\n"},
        Case{
            "ListsFromTheListTables",
            std::string("{\\rtf1") + kListTable +
                "\\pard{\\listtext \\'95\\tab}\\ls1\\ilvl0 apples\\par"
                "\\pard{\\listtext 3.\\tab}\\ls1\\ilvl1 red\\par"
                "\\pard\\ls1\\ilvl1 green\\par\\pard\\ls1\\ilvl0 pears\\par"
                "\\pard between\\par\\pard\\ls2 first\\par\\pard\\ls2 second\\par"
                "\\pard\\ls9 undefined list\\par}",
            "ul\n  li\n    p apples\n    ol 3\n      li\n        p red\n      li\n        p green\n"
            "  li\n    p pears\np between\nol 1\n  li\n    p first\n  li\n    p second\n"
            "p undefined list\n"},
        Case{"TableWithHeaderRow",
             "{\\rtf1\\trowd\\trhdr\\cellx2000\\cellx4000\\pard\\intbl Name\\cell Age\\cell\\row"
             "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Ann\\cell 7\\cell\\row\\pard after\\par}",
             "table\n  th-row\n    cell 1x1\n      p Name\n    cell 1x1\n      p Age\n  row\n"
             "    cell 1x1\n      p Ann\n    cell 1x1\n      p 7\np after\n"},
        Case{"MergedCells",
             "{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
             "\\pard\\intbl wide\\cell\\cell c\\cell\\row"
             "\\trowd\\clvmgf\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl tall\\cell b\\cell "
             "c\\cell\\row"
             "\\trowd\\clvmrg\\cellx1000\\cellx3000\\pard\\intbl\\cell by width\\cell\\row}",
             "table\n  row\n    cell 2x1\n      p wide\n    cell 1x1\n      p c\n  row\n"
             "    cell 1x2\n      p tall\n    cell 1x1\n      p b\n    cell 1x1\n      p c\n"
             "  row\n    cell 2x1\n      p by width\n"},
        Case{"NestedTable",
             "{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl outer\\cell"
             "\\pard\\intbl\\itap2 inner a\\nestcell inner b\\nestcell"
             "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
             "\\pard\\intbl\\itap1 \\cell\\row\\pard after\\par}",
             "table\n  row\n    cell 1x1\n      p outer\n    cell 1x1\n      table\n        row\n"
             "          cell 1x1\n            p inner a\n          cell 1x1\n            p inner "
             "b\np after\n"},
        Case{"TableOfContentsFieldIsLeftOut",
             "{\\rtf1{\\field{\\*\\fldinst TOC \\\\o \"1-3\" \\\\h}{\\fldrslt Contents\\tab "
             "1\\par Chapter\\tab 2\\par}}\\pard Body\\par}",
             "p Body\n"}));

TEST(RtfReader, CharacterFormattingFollowsGroups) {
  doc::Document d = Read(
      "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fmodern Courier New;}}\\deff0 a{\\b b{\\i c}d}e"
      "{\\ul u\\ulnone n}{\\strike s}{\\super 2}{\\sub 3}{\\scaps k}{\\f1 code}{\\b\\plain p}"
      "{\\up6 r}\\par}");
  EXPECT_EQ(Marked(FirstParagraph(d)),
            "a{s:b}{es:c}{s:d}e{u:u}n{x:s}{^:2}{_:3}{k:k}{c:code}p{^:r}");
}

// The \b only repeats the bold that style 1 already has, so Big stays unmarked; the italic, which
// the style lacks, becomes emphasis.
TEST(RtfReader, HeadingLookIsNotEmphasisButDirectFormattingIs) {
  doc::Document d =
      Read(std::string("{\\rtf1") + kStyleSheet + "\\pard\\s1\\b Big {\\i idea}\\par}");
  auto& heading = std::get<doc::Heading>(d.blocks.at(0).content);
  EXPECT_EQ(Marked(heading.content), "Big {e:idea}");
}

// \chftn is the automatic note number: in the body it becomes the note reference and its
// superscript look leaves no text, while inside the note only the space after it remains, hence
// two spaces before A note; \ftnalt makes the second note an endnote.
TEST(RtfReader, FootnotesEndnotesAndTheirReferences) {
  doc::Document d = Read(
      "{\\rtf1 Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} A note.}"
      " more{\\footnote\\ftnalt An end note.}\\par}");
  ASSERT_EQ(d.notes.size(), 2u);
  EXPECT_EQ(d.notes[0].kind, doc::NoteKind::kFootnote);
  EXPECT_EQ(d.notes[1].kind, doc::NoteKind::kEndnote);
  EXPECT_EQ(Outline(d.notes[0].blocks), "p  A note.\n");
  EXPECT_EQ(Outline(d.notes[1].blocks), "p An end note.\n");
  const doc::Inlines& text = FirstParagraph(d);
  // Four pieces: Text, the first reference, the text more with its leading space, and the second
  // reference.
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(std::get<doc::NoteRef>(text[1].content).note_id, d.notes[0].id);
  EXPECT_EQ(std::get<doc::NoteRef>(text[3].content).note_id, d.notes[1].id);
  EXPECT_EQ(Marked(text), "Text more");  // the footnote's look stays out of its text
}

// The instruction may sit in its own group and quotes its target; \l makes the link a fragment,
// #sec; the underline in the link's result is not kept as a mark; a field that isn't a hyperlink
// keeps its shown result, here 7; the bookmark start becomes the first piece, an anchor.
TEST(RtfReader, FieldsKeepTheirResultsAndHyperlinksLink) {
  doc::Document d = Read(
      "{\\rtf1 {\\*\\bkmkstart sec}See {\\field{\\*\\fldinst {HYPERLINK "
      "\"https://example.org/a?b=1\"}}{\\fldrslt {\\ul the site}}}, "
      "{\\field{\\*\\fldinst HYPERLINK \\\\l \"sec\"}{\\fldrslt here}} and page "
      "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}.\\par}");
  const doc::Inlines& text = FirstParagraph(d);
  EXPECT_EQ(Marked(text), "See {:the site->https://example.org/a?b=1}, {:here->#sec} and page 7.");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(std::get<doc::Anchor>(text[0].content).id, "sec");
}

// Inside \shppict the PNG is kept and the \nonshppict metafile copy is dropped; a lone metafile
// leaves only a placeholder with its description, the undescribed EMF leaves nothing, and \bin
// carries raw bytes of the stated length instead of hex. A picture also splits its paragraph. Goal
// sizes are in twips, so 1440 gives 72 points and 720 gives 36.
TEST(RtfReader, PngAndJpegPicturesAreKeptOthersByTheirDescription) {
  std::string png = TinyPng(4, 2);
  doc::Document d = Read(
      "{\\rtf1 before{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv A "
      "swatch}}}\\picwgoal1440\\pichgoal720\\pngblip " +
      Hex(png) +
      "}}{\\nonshppict{\\pict\\wmetafile8 0100}}after\\par"
      "{\\pict\\wmetafile8{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv A chart}}} 0100}\\par"
      "{\\pict\\emfblip 0100}\\par"
      "{\\pict\\pngblip\\bin" +
      std::to_string(png.size()) + " " + png + "}\\par}");
  EXPECT_EQ(Outline(d.blocks),
            "p before\nimage ok alt=A swatch\np after\nimage (none) alt=A chart\nimage ok alt=\n");
  ASSERT_EQ(d.images.size(), 2u);
  // Both stored images hold the same PNG bytes, so the first entry stands for both.
  EXPECT_EQ(d.images.begin()->second.bytes, png);
  EXPECT_EQ(d.images.begin()->second.media_type, "image/png");
  auto& image = std::get<doc::Image>(d.blocks[1].content);
  EXPECT_DOUBLE_EQ(image.width_pt, 72);
  EXPECT_DOUBLE_EQ(image.height_pt, 36);
}

// Authors split at semicolons and a repeated name is kept once; the date comes from the creation
// time with the hour dropped; \lang1031 is German, which wins because it covers more of the text
// than the English paragraph.
TEST(RtfReader, InformationGroupAndLanguage) {
  doc::Document d = Read(
      "{\\rtf1\\deflang1033{\\info{\\title A Study}{\\author Ann Lee; Bo Park}{\\author Ann "
      "Lee}{\\subject Moss}{\\doccomm Notes}{\\creatim\\yr2004\\mo3\\dy9\\hr10}}"
      "\\lang1031 Ein deutscher Satz mit vielen Worten\\par\\lang1033 short\\par}");
  EXPECT_EQ(d.metadata.title, "A Study");
  EXPECT_EQ(d.metadata.authors, (std::vector<std::string>{"Ann Lee", "Bo Park"}));
  EXPECT_EQ(d.metadata.subject, "Moss");
  EXPECT_EQ(d.metadata.description, "Notes");
  EXPECT_EQ(d.metadata.date, "2004-03-09");
  EXPECT_EQ(d.metadata.language, "de-DE");  // most of the text is marked German
}

// The first byte of \leveltext is its length and \'00 and \'01 stand for the numbers of levels 0
// and 1, so level 1 reads 1.1. and then 1.2.
TEST(RtfReader, NumberedHeadingsShowTheirNumber) {
  doc::Document d = Read(std::string("{\\rtf1") + kStyleSheet +
                         "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
                         "{\\listlevel\\levelnfc0{\\leveltext\\'04\\'00.\\'01.;}}\\listid7}}"
                         "{\\*\\listoverridetable{\\listoverride\\listid7\\ls3}}"
                         "\\pard\\s1\\ls3\\ilvl0 Start\\par\\pard\\s2\\ls3\\ilvl1 Detail\\par"
                         "\\pard\\s2\\ls3\\ilvl1 More\\par}");
  EXPECT_EQ(Outline(d.blocks), "h1 1. Start\nh2 1.1. Detail\nh2 1.2. More\n");
}

// A hostile or broken file is one clear error, or reads as far as it goes,
// quickly and without unbounded memory.
TEST(RtfReader, DeepNestingIsRefusedWithOneLine) {
  // Opens 200000 groups and closes none; the error must name the file, say why, and stay on one
  // line.
  std::string rtf = "{\\rtf1 " + std::string(200000, '{') + "x";
  try {
    Read(rtf);
    FAIL() << "read without error";
  } catch (const doc::DocError& error) {
    std::string message = error.what();
    EXPECT_NE(message.find("test.rtf"), std::string::npos);
    EXPECT_NE(message.find("nested too deeply"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

TEST(RtfReader, BrokenFilesReadAsFarAsTheyGo) {
  EXPECT_EQ(OutlineOf("{\\rtf1 abc\\par {\\b x"), "p abc\np x\n");
  EXPECT_EQ(OutlineOf("{\\rtf1 a}}}} ignored after the end"), "p a\n");
  EXPECT_EQ(OutlineOf("{\\rtf1 a\\bin999999999 xyz}"), "p a\n");
  EXPECT_EQ(OutlineOf("{\\rtf1 \\uc2147483647\\u233 skipped{}b\\'zz\\"),
            "p \xC3\xA9"
            "bzz\n");
  EXPECT_EQ(OutlineOf("{\\rtf1 \\u99999?\\u-99999?\\b9999999999 x\\par}"), "p x\n");
}

TEST(RtfReader, APictureTooLargeToCarryIsRefused) {
  // A PNG header that claims 50000 x 50000 pixels.
  std::string png = TinyPng(2, 2);
  // Bytes 16 to 23 of a PNG are the header's width and height, four big-endian bytes each, so the
  // rest of the picture stays as it was and the error must quote the declared size.
  png.replace(16, 8, std::string("\0\0\xC3\x50\0\0\xC3\x50", 8));
  try {
    Read("{\\rtf1{\\pict\\pngblip " + Hex(png) + "}}");
    FAIL() << "read without error";
  } catch (const doc::DocError& error) {
    EXPECT_NE(std::string(error.what()).find("50000 x 50000 pixels"), std::string::npos);
  }
}

// One row declares 5000 cell edges and fills 5000 cells, and the reader cuts it to 1000 cells.
TEST(RtfReader, RowsOfTooManyCellsStayBounded) {
  std::string rtf = "{\\rtf1\\trowd";
  for (int i = 0; i < 5000; ++i) rtf += "\\cellx" + std::to_string(10 * (i + 1));
  rtf += "\\pard\\intbl ";
  for (int i = 0; i < 5000; ++i) rtf += "x\\cell ";
  rtf += "\\row}";
  doc::Document d = Read(rtf);
  auto& table = std::get<doc::Table>(d.blocks.at(0).content);
  EXPECT_EQ(table.rows.at(0).cells.size(), 1000u);
}

TEST(RtfReader, DamagedCopiesOfARealFileNeverCrash) {
  std::string original = ReadFile(fs::path(DOC_FIXTURE_DIR) / "converted" / "garden-notes.rtf");
  std::mt19937 random(17);
  for (int round = 0; round < 200; ++round) {
    std::string damaged = original;
    for (int change = 0; change < 20; ++change) {
      std::size_t at = random() % damaged.size();
      switch (random() % 4) {
        case 0:
          damaged[at] = static_cast<char>(random());
          break;
        case 1:
          damaged.erase(at, random() % 64);
          break;
        case 2:
          damaged.insert(at, random() % 2 ? "{" : "}");
          break;
        default:
          damaged.insert(at, "\\u-" + std::to_string(random() % 70000));
      }
    }
    try {
      Read(damaged);
    } catch (const doc::DocError&) {
    }
  }
}

}  // namespace
}  // namespace doc_test
