// The HTML reader on small pages: plain HTML, the pages Word and LibreOffice
// save, character sets, and hostile pages.
#include <gtest/gtest.h>

#include "doc_error.h"
#include "document_io.h"
#include "model_text.h"
#include "test_support.h"

namespace doc_test {
namespace {

doc::Document Read(const std::string& html) {
  // HTML bytes are read under a .doc file name. The name reappears in error messages, which
  // DeepNestingIsRefusedQuickly checks.
  return doc::ReadDocumentFromBytes(html, "page.doc");
}

std::string OutlineOf(const std::string& body) {
  return Outline(Read("<!DOCTYPE html><html><body>" + body + "</body></html>").blocks);
}

struct Case {
  const char* name;
  std::string body;
  std::string outline;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// output instead of the case's raw fields.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class HtmlOutline : public testing::TestWithParam<Case> {};

TEST_P(HtmlOutline, ReadsAsExpected) {
  EXPECT_EQ(OutlineOf(GetParam().body), GetParam().outline);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlOutline,
    testing::Values(
        Case{"BlocksAndWhiteSpace",
             "<h1> The  Title </h1>\n<p>One\n   line<br>two</p>loose <b>text</b><hr>"
             "<div><p>in a div</p>after it</div><h3>Third</h3>",
             "h1 The Title\np One line two\np loose text\nhr\np in a div\np after it\nh3 Third\n"},
        Case{"Lists",
             "<ul><li>apples<ul><li>red</li></ul></li><li><p>pears</p></li></ul>"
             "<ol start=\"4\" type=\"i\"><li>four</li><li>five</li></ol>",
             "ul\n  li\n    p apples\n    ul\n      li\n        p red\n  li\n    p pears\n"
             "ol 4\n  li\n    p four\n  li\n    p five\n"},
        Case{"OutlineNumberedHeadingsAreNotAList",
             "<ol><li><h1>One</h1><ol><li><h2>One.one</h2></li></ol></li></ol><p>text</p>",
             "h1 One\nh2 One.one\np text\n"},
        Case{"DefinitionList", "<dl><dt>Term</dt><dd>Meaning</dd></dl>",
             "dl\n  dt Term\n    p Meaning\n"},
        Case{"TablesWithSpansAndHeader",
             "<table><caption>Prices</caption><thead><tr><th>Item</th><th>Cost</th></tr></thead>"
             "<tbody><tr><td rowspan=\"2\">Tea</td><td>2</td></tr><tr><td>3</td></tr>"
             "<tr><td colspan=\"2\">none left</td></tr></tbody></table>",
             "p Prices\ntable\n  th-row\n    cell 1x1\n      p Item\n    cell 1x1\n      p Cost\n"
             "  row\n    cell 1x2\n      p Tea\n    cell 1x1\n      p 2\n  row\n    cell 1x1\n"
             "      p 3\n  row\n    cell 2x1\n      p none left\n"},
        Case{"QuotesAndCode", "<blockquote><p>Said.</p></blockquote><pre>int x;\n  x++;</pre>",
             "quote\n  p Said.\ncode int x;\n  x++;\n"},
        Case{"WhatIsNotText",
             "<script>var x;</script><style>p{}</style><p>shown<span style=\"display:none\">"
             " hidden</span><template>t</template></p><noscript>no</noscript>",
             "p shown\n"},
        Case{"ImagesCarriedOrDescribed",
             "<p>before<img src=\"pic.png\" alt=\"A chart\">after<img src=\"other.png\"></p>",
             "p before\nimage (none) alt=A chart\np after\n"}));

TEST(HtmlReader, MarksFromTagsAndStyles) {
  doc::Document d = Read(
      "<p>a<b>b<i>c</i></b><span style=\"font-weight:bold; font-style: italic\">d</span>"
      "<u>u</u><s>s</s>x<sup>2</sup><sub>3</sub><code>k</code>"
      "<span style=\"font-family:'Courier New'\">m</span></p>");
  auto& p = std::get<doc::Paragraph>(d.blocks.at(0).content);
  std::vector<doc::Marks> marks;
  for (const doc::Inline& piece : p.content) marks.push_back(piece.marks);
  // Runs with the same marks join.
  EXPECT_EQ(marks, (std::vector<doc::Marks>{0, doc::kStrong, doc::kStrong | doc::kEmphasis,
                                            doc::kUnderline, doc::kStrike, 0, doc::kSuperscript,
                                            doc::kSubscript, doc::kCode}));
}

TEST(HtmlReader, LinksThatLeadSomewhereAndTheirTargets) {
  doc::Document d = Read(
      "<h2 id=\"intro\">Intro</h2><p id=\"unused\"><a href=\"https://example.org/\">web</a> "
      "<a href=\"#intro\">back</a> <a href=\"javascript:go()\">script</a> "
      "<a href=\"other.html\">file</a></p>");
  auto& heading = std::get<doc::Heading>(d.blocks.at(0).content);
  EXPECT_EQ(std::get<doc::Anchor>(heading.content.at(0).content).id, "intro");
  auto& p = std::get<doc::Paragraph>(d.blocks.at(1).content);
  std::vector<std::string> links;
  for (const doc::Inline& piece : p.content) links.push_back(piece.link);
  // Four runs: "web" keeps its web link, the space has none, "back" keeps #intro, and " script
  // file" joins because its javascript: and relative links are dropped. The unused p id adds no
  // anchor run.
  EXPECT_EQ(links, (std::vector<std::string>{"https://example.org/", "", "#intro", ""}));
  EXPECT_EQ(doc::PlainText(p.content), "web back script file");
}

TEST(HtmlReader, PicturesCarriedInline) {
  std::string png = TinyPng(3, 2);
  std::string base64 = Base64(png);
  // The picture's bytes travel inside the page as a base64 data URI, so the reader must decode
  // them into images.
  doc::Document d = Read("<p><img src=\"data:image/png;base64," + base64 +
                         "\" alt=\"dots\" width=\"40\" height=\"20\"></p>");
  ASSERT_EQ(d.images.size(), 1u);
  EXPECT_EQ(d.images.begin()->second.bytes, png);
  auto& image = std::get<doc::Image>(d.blocks.at(0).content);
  EXPECT_EQ(image.alt, "dots");
  // Forty pixels is 30 points at the 0.75 points per pixel that 96 pixels per inch gives.
  EXPECT_DOUBLE_EQ(image.width_pt, 30);
}

TEST(HtmlReader, MetadataFromTheHead) {
  doc::Document d = Read(
      "<html lang=\"fr\"><head><title>Le  Jardin</title><meta name=\"author\" "
      "content=\"Ana Lee; Bo Park\"><meta name=\"description\" content=\"Notes\"></head>"
      "<body><p>x</p></body></html>");
  EXPECT_EQ(d.metadata.title, "Le Jardin");
  // The author string is split at the semicolon and each name trimmed; the double space in the
  // title collapses.
  EXPECT_EQ(d.metadata.authors, (std::vector<std::string>{"Ana Lee", "Bo Park"}));
  EXPECT_EQ(d.metadata.description, "Notes");
  EXPECT_EQ(d.metadata.language, "fr");
}

// A page as Word saves it: list paragraphs with their numbers as text for
// other browsers, notes at the end, properties in a comment.
TEST(HtmlReader, WordWebPage) {
  // The windows-1252 meta makes the reader convert the single byte in the title. The MsoTitle
  // paragraph becomes the h1 and the title, and the mso-list:Ignore numbers are dropped, with "3."
  // setting the list's start. The level2 paragraph nests as a bullet list, and the footnote list
  // becomes a note instead of body text.
  doc::Document d = Read(
      "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head>"
      "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"
      "<!--[if gte mso 9]><xml><o:DocumentProperties><o:Author>Ida Wren</o:Author>"
      "</o:DocumentProperties></xml><![endif]--></head><body lang=EN-GB>"
      "<p class=MsoTitle>Caf\xE9 Notes</p>"
      "<p class=MsoListParagraphCxSpFirst style='mso-list:l0 level1 lfo1'><![if !supportLists]>"
      "<span style='mso-list:Ignore'>3.<span>&nbsp;&nbsp; </span></span><![endif]>Third</p>"
      "<p class=MsoListParagraphCxSpMiddle style='mso-list:l0 level2 lfo1'><![if !supportLists]>"
      "<span style='font-family:Symbol'><span style='mso-list:Ignore'>\xB7<span>&nbsp; </span>"
      "</span></span><![endif]>dot</p>"
      "<p class=MsoListParagraphCxSpLast style='mso-list:l0 level1 lfo1'><![if !supportLists]>"
      "<span style='mso-list:Ignore'>4.</span><![endif]>Fourth"
      "<a style='mso-footnote-id:ftn1' href=\"#_ftn1\" name=\"_ftnref1\" title=\"\"><span "
      "class=MsoFootnoteReference><![if !supportFootnotes]>[1]<![endif]></span></a></p>"
      "<p class=MsoNormal>After the list.</p>"
      "<div style='mso-element:footnote-list'><![if !supportFootnotes]><hr align=left size=1 "
      "width=\"33%\"><![endif]><div style='mso-element:footnote' id=ftn1><p "
      "class=MsoFootnoteText><a style='mso-footnote-id:ftn1' href=\"#_ftnref1\" name=\"_ftn1\" "
      "title=\"\">[1]</a> The note.</p></div></div></body></html>");
  EXPECT_EQ(Outline(d.blocks),
            "h1 Caf\xC3\xA9 Notes\nol 3\n  li\n    p Third\n    ul\n      li\n        p dot\n"
            "  li\n    p Fourth\np After the list.\n");
  EXPECT_EQ(d.metadata.title, "Caf\xC3\xA9 Notes");
  EXPECT_EQ(d.metadata.authors, std::vector<std::string>{"Ida Wren"});
  EXPECT_EQ(d.metadata.language, "EN-GB");
  ASSERT_EQ(d.notes.size(), 1u);
  EXPECT_EQ(Outline(d.notes[0].blocks), "p The note.\n");
}

TEST(HtmlReader, LibreOfficeNotes) {
  doc::Document d = Read(
      "<p>Text<a class=\"sdfootnoteanc\" name=\"sdfootnote1anc\" "
      "href=\"#sdfootnote1sym\"><sup>1</sup></a> on.</p><div id=\"sdfootnote1\"><p><a "
      "class=\"sdfootnotesym\" name=\"sdfootnote1sym\" href=\"#sdfootnote1anc\">1</a>Said "
      "elsewhere.</p></div>");
  // The anchor's superscript number and the note body's own number are both dropped, and the
  // note's div leaves the body.
  EXPECT_EQ(Outline(d.blocks), "p Text on.\n");
  ASSERT_EQ(d.notes.size(), 1u);
  EXPECT_EQ(Outline(d.notes[0].blocks), "p Said elsewhere.\n");
  auto& p = std::get<doc::Paragraph>(d.blocks.at(0).content);
  // Run 1 of the paragraph is the NoteRef and must point at the id of the note that was read.
  EXPECT_EQ(std::get<doc::NoteRef>(p.content.at(1).content).note_id, d.notes[0].id);
}

TEST(HtmlReader, CharacterSets) {
  // A declared shift_jis two-byte character must come out as three bytes of UTF-8.
  EXPECT_EQ(Outline(Read("<meta charset=\"shift_jis\"><p>\x82\xA0</p>").blocks),
            "p \xE3\x81\x82\n");
  EXPECT_EQ(Outline(Read("<html><p>caf\xC3\xA9</p>").blocks), "p caf\xC3\xA9\n");
  // A byte that is not valid UTF-8, on a page with no declared charset, is read as a single-byte
  // legacy character and converted to two UTF-8 bytes.
  EXPECT_EQ(Outline(Read("<html><p>caf\xE9</p>").blocks), "p caf\xC3\xA9\n");
  // Ten bytes: a two-byte byte order mark, then four two-byte little-endian units. The explicit
  // length keeps the NUL bytes, which would otherwise end the string.
  EXPECT_EQ(Outline(Read(std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10)).blocks), "p \xC3\xA9\n");
}

TEST(HtmlReader, UnclosedParagraphsAndItemsAreNotNesting) {
  std::string page = "<html><body><ul>";
  // Each new <li> closes the previous item and its unclosed <p>, so the result is one list of 3000
  // items, not nesting 3000 levels deep.
  for (int i = 0; i < 3000; ++i) page += "<li>item<p>para";
  doc::Document d = Read(page);
  EXPECT_EQ(std::get<doc::List>(d.blocks.at(0).content).items.size(), 3000u);
}

TEST(HtmlReader, DeepNestingIsRefusedQuickly) {
  std::string page = "<html><body>";
  for (int i = 0; i < 100000; ++i) page += "<div>";
  // 100000 unclosed divs must end in a DocError that names the input, instead of being read to the
  // end.
  try {
    Read(page);
    FAIL() << "read without error";
  } catch (const doc::DocError& error) {
    EXPECT_NE(std::string(error.what()).find("page.doc"), std::string::npos);
  }
}

}  // namespace
}  // namespace doc_test
