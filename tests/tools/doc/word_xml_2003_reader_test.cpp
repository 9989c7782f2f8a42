// Word 2003 XML as Word writes it, read through the DOCX reader.
#include <gtest/gtest.h>

#include "doc_error.h"
#include "document_io.h"
#include "model_text.h"
#include "test_support.h"

namespace doc_test {
namespace {

// Wraps body XML in the root element as Word 2003 saves it: the XML declaration, the processing
// instruction naming Word, and the w, v, aml, wx and o prefixes the snippets below use.
// xml:space="preserve" on the root keeps the trailing spaces of runs such as "Kept " as text.
std::string WordXml(const std::string& inside) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<?mso-application progid=\"Word.Document\"?>\n"
         "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\" "
         "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
         "xmlns:aml=\"http://schemas.microsoft.com/aml/2001/core\" "
         "xmlns:wx=\"http://schemas.microsoft.com/office/word/2003/auxHint\" "
         "xmlns:o=\"urn:schemas-microsoft-com:office:office\" xml:space=\"preserve\">" +
         inside + "</w:wordDocument>";
}

// One w:r run; w:rPr is written only when properties are given, so a plain run is a bare w:t
// inside w:r.
std::string WordRun(const std::string& text, const std::string& properties = "") {
  return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") + "<w:t>" +
         text + "</w:t></w:r>";
}

// One document with metadata, a bulleted and a numbered list level, a heading style, a bookmark,
// tracked changes, hyperlinks, a footnote, merged cells and an embedded picture, each checked
// below.
TEST(WordXml2003, ReadsWhatWordWrites) {
  std::string png = TinyPng(2, 2);
  std::string xml = WordXml(
      "<o:DocumentProperties><o:Title>Field Notes</o:Title><o:Author>Ida Wren</o:Author>"
      "</o:DocumentProperties>"
      "<w:lists><w:listDef w:listDefId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
      "<w:nfc w:val=\"23\"/><w:lvlText w:val=\"\xC2\xB7\"/></w:lvl><w:lvl w:ilvl=\"1\">"
      "<w:start w:val=\"2\"/><w:lvlText w:val=\"%2.\"/></w:lvl></w:listDef>"
      "<w:list w:ilfo=\"1\"><w:ilst w:val=\"0\"/></w:list></w:lists>"
      "<w:styles><w:style w:type=\"paragraph\" w:default=\"on\" w:styleId=\"Normal\">"
      "<w:name w:val=\"Normal\"/></w:style><w:style w:type=\"paragraph\" w:styleId=\"H1\">"
      "<w:name w:val=\"heading 1\"/><w:rPr><w:b/></w:rPr></w:style></w:styles>"
      "<w:body><wx:sect>"
      "<w:p><w:pPr><w:pStyle w:val=\"H1\"/></w:pPr><aml:annotation aml:id=\"0\" "
      "w:type=\"Word.Bookmark.Start\" w:name=\"start\"/>" +
      WordRun("Field Notes") +
      "<aml:annotation aml:id=\"0\" w:type=\"Word.Bookmark.End\"/></w:p>"
      "<w:p>" +
      WordRun("Kept ") + "<aml:annotation aml:id=\"1\" w:type=\"Word.Insertion\"><aml:content>" +
      WordRun("inserted ") +
      "</aml:content></aml:annotation><aml:annotation aml:id=\"2\" w:type=\"Word.Deletion\">"
      "<aml:content><w:r><w:delText>removed </w:delText></w:r></aml:content></aml:annotation>" +
      WordRun("bold", "<w:b w:val=\"on\"/><w:i w:val=\"off\"/>") + WordRun(" and a ") +
      "<w:hlink w:dest=\"https://example.org/\">" + WordRun("link") + "</w:hlink>" +
      WordRun(" and ") + "<w:hlink w:bookmark=\"start\">" + WordRun("back") + "</w:hlink>" +
      "<w:r><w:footnote><w:p>" + WordRun("A note.") +
      "</w:p></w:footnote></w:r></w:p>"
      "<w:p><w:pPr><w:listPr><w:ilvl w:val=\"0\"/><w:ilfo w:val=\"1\"/></w:listPr></w:pPr>" +
      WordRun("bullet") +
      "</w:p><w:p><w:pPr><w:listPr><w:ilvl w:val=\"1\"/><w:ilfo w:val=\"1\"/></w:listPr>"
      "</w:pPr>" +
      WordRun("second") +
      "</w:p><w:tbl><w:tr><w:tc><w:tcPr><w:vmerge w:val=\"restart\"/></w:tcPr><w:p>" +
      WordRun("tall") + "</w:p></w:tc><w:tc><w:p>" + WordRun("a") +
      "</w:p></w:tc></w:tr><w:tr><w:tc><w:tcPr><w:vmerge/></w:tcPr><w:p/></w:tc><w:tc><w:p>" +
      WordRun("b") +
      "</w:p></w:tc></w:tr><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p>" +
      WordRun("wide") +
      "</w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:r><w:pict><w:binData w:name=\"wordml://02000001.png\">" +
      Base64(png) +
      "</w:binData><v:shape style=\"width:72pt;height:36pt\"><v:imagedata "
      "src=\"wordml://02000001.png\" o:title=\"Dots\"/></v:shape></w:pict></w:r></w:p>"
      "<w:sectPr/></wx:sect></w:body>");
  // The .doc name does not stop the bytes from being read as Word 2003 XML.
  doc::Document d = doc::ReadDocumentFromBytes(xml, "notes.doc");
  // The insertion stays and the deletion is gone. Style H1, named "heading 1", gives h1. Level 1
  // of list 1 nests inside the level-0 item and counts from 2. The vmerge restart cell spans two
  // rows (1x2) and its continuation is dropped from the second row, while gridSpan 2 gives 2x1.
  // The picture takes its alt text from o:title.
  EXPECT_EQ(Outline(d.blocks),
            "h1 Field Notes\np Kept inserted bold and a link and back\nul\n  li\n    p bullet\n"
            "    ol 2\n      li\n        p second\ntable\n  row\n    cell 1x2\n      p tall\n"
            "    cell 1x1\n      p a\n  row\n    cell 1x1\n      p b\n  row\n    cell 2x1\n"
            "      p wide\nimage ok alt=Dots\n");
  EXPECT_EQ(d.metadata.title, "Field Notes");
  EXPECT_EQ(d.metadata.authors, std::vector<std::string>{"Ida Wren"});
  ASSERT_EQ(d.notes.size(), 1u);
  EXPECT_EQ(Outline(d.notes[0].blocks), "p A note.\n");
  ASSERT_EQ(d.images.size(), 1u);
  // The picture comes back byte for byte from the base64 in w:binData, which v:imagedata refers to
  // by its wordml name.
  EXPECT_EQ(d.images.begin()->second.bytes, png);

  // The bookmark start that opens the heading becomes its first inline, an Anchor named after it.
  auto& heading = std::get<doc::Heading>(d.blocks[0].content);
  EXPECT_EQ(std::get<doc::Anchor>(heading.content.at(0).content).id, "start");
  auto& text = std::get<doc::Paragraph>(d.blocks[1].content).content;
  std::vector<std::string> links;
  // Links are gathered in document order; w:b on with w:i off must give strong alone.
  for (const doc::Inline& piece : text) {
    if (!piece.link.empty()) links.push_back(piece.link);
    if (auto* t = std::get_if<doc::Text>(&piece.content); t && t->text == "bold") {
      EXPECT_EQ(piece.marks, doc::kStrong);
    }
  }
  // An external destination stays as written; a bookmark target becomes "#" plus its name.
  EXPECT_EQ(links, (std::vector<std::string>{"https://example.org/", "#start"}));
  WriteEpubForCheck(d, "word-xml-2003");
}

// Three inputs: an unclosed body, a DOCTYPE declaring an entity, and a root with no w:body. The
// substr drops WordXml's own declaration so the DOCTYPE can follow a fresh one.
TEST(WordXml2003, BrokenOrUnsafeXmlIsOneClearError) {
  for (const std::string& xml :
       {WordXml("<w:body><w:p>"),
        "<?xml version=\"1.0\"?><!DOCTYPE w:wordDocument [<!ENTITY x \"y\">]>" +
            WordXml("<w:body/>")
                .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" "
                                    "standalone=\"yes\"?>\n")
                            .size()),
        WordXml("<w:nobody/>")}) {
    // ADD_FAILURE is not fatal, so the loop goes on to the other inputs; only DocError is caught,
    // so any other exception fails the test, and its message must name the file.
    try {
      doc::ReadDocumentFromBytes(xml, "notes.doc");
      ADD_FAILURE() << "read without error: " << xml;
    } catch (const doc::DocError& error) {
      EXPECT_NE(std::string(error.what()).find("notes.doc"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace doc_test
