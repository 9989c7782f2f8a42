// What a DOCX package carries besides its body text: imported HTML and text
// parts, comments, SVG pictures that need cleaning and pictures no book can
// show. Nothing goes without a trace.
#include <gtest/gtest.h>

#include "document_io.h"
#include "readers/html_text.h"
#include "svg_image.h"
#include "test_support.h"

namespace doc_test {
namespace {

// Prefix for relationship Type URIs; Relationship appends the short type name to it.
const std::string kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string Relationship(const std::string& id, const std::string& type,
                         const std::string& target) {
  // Values are pasted in unescaped, so callers pass plain ids and targets.
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + type + "\" Target=\"" +
         target + "\"/>";
}

std::string Paragraph(const std::string& text) {
  // xml:space="preserve" keeps leading and trailing spaces in the given text.
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

TEST(DocxLeftOut, ImportedHtmlAndTextPartsKeepTheirTextAndStructure) {
  DocxParts parts;
  // Three imported parts are declared, and a fourth altChunk in the body uses an id ("none") with
  // no relationship. The expected warnings hold only the RTF line, so that unresolved reference
  // adds neither blocks nor a warning.
  parts.relationships = Relationship("html", "aFChunk", "chunk.html") +
                        Relationship("text", "aFChunk", "chunk.txt") +
                        Relationship("rtf", "aFChunk", "chunk.rtf");
  // The head's title, style and script and the HTML comment must vanish. Whitespace runs collapse
  // to one space, and the bold split inside "paragraph" rejoins. br becomes a space, numeric and
  // named entities decode while &unknown; stays literal, and the table cell becomes a plain
  // paragraph. The outline shows the nested ol item as a third li of the ul.
  parts.parts["word/chunk.html"] =
      "<!DOCTYPE html><html><head><title>Not text</title><style>p{color:red}</style>"
      "<script>document.write('no')</script></head><body><h2>Imported &amp; kept</h2>"
      "<p>First <b>para</b>graph,\n   spread over lines.</p><!-- a remark -->"
      "<ul><li>one</li><li>two<ol><li>two.a</li></ol></li></ul><div>Line<br>break &#233;t&eacute; "
      "&#x2014; &unknown; 3 &lt; 4</div><table><tr><td>cell</td></tr></table></body></html>";
  // CRLF and LF both end lines, and the blank line produces no paragraph, leaving two.
  parts.parts["word/chunk.txt"] = "Plain line one\r\n\r\nPlain line two\n";
  parts.parts["word/chunk.rtf"] = "{\\rtf1 text}";
  parts.body = Paragraph("Before") + "<w:altChunk r:id=\"html\"/>" +
               "<w:altChunk r:id=\"text\"/><w:altChunk r:id=\"rtf\"/><w:altChunk r:id=\"none\"/>" +
               Paragraph("After");
  doc::Document d = ReadDocxParts(parts);
  EXPECT_EQ(Outline(d.blocks),
            "p Before\nh2 Imported & kept\np First paragraph, spread over lines.\n"
            "ul\n  li\n    p one\n  li\n    p two\n  li\n    p two.a\n"
            "p Line break été — &unknown; 3 < 4\np cell\n"
            "p Plain line one\np Plain line two\np After\n");
  EXPECT_EQ(d.warnings, (std::vector<std::string>{
                            "the imported part word/chunk.rtf is in RTF, which is not read inside "
                            "a DOCX document; left out"}));
  WriteEpubForCheck(d, "imported-parts");
}

TEST(DocxLeftOut, HtmlTextReadsLatin1AndUnclosedMarkup) {
  // Byte E9 is not valid UTF-8 on its own and comes out as the UTF-8 pair C3 A9, so the input is
  // taken as Latin-1.
  EXPECT_EQ(Outline(doc::HtmlTextBlocks("<p>caf\xE9</p>")), "p caf\xC3\xA9\n");
  // A "<" not starting a tag stays as text, and text before the first <p> becomes its own
  // paragraph. The unclosed script swallows everything after it.
  EXPECT_EQ(Outline(doc::HtmlTextBlocks("a < b <p>c<script>never closed")), "p a < b\np c\n");
  // A ">" inside a quoted attribute value does not end the tag.
  EXPECT_EQ(Outline(doc::HtmlTextBlocks("<p title=\"a > b\">quoted</p>")), "p quoted\n");
}

TEST(DocxLeftOut, CommentsStayOutAndAreCountedInOneWarning) {
  DocxParts parts;
  parts.relationships = Relationship("c", "comments", "comments.xml");
  // Three comments are given, but the third holds only an empty paragraph. The warning counts 2,
  // so comments without text are not counted.
  parts.parts["word/comments.xml"] =
      std::string("<w:comments") + kWordNamespaces + ">" +
      "<w:comment w:id=\"0\" w:author=\"Ann\">" + Paragraph("Check this figure.") +
      "</w:comment><w:comment w:id=\"1\">" + Paragraph("And this one.") +
      "</w:comment><w:comment w:id=\"2\"><w:p/></w:comment></w:comments>";
  // Range markers and the reference run carry no text, so only "Body" remains.
  parts.body =
      "<w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:t>Body</w:t></w:r>"
      "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>";
  doc::Document d = ReadDocxParts(parts);
  EXPECT_EQ(Outline(d.blocks), "p Body\n");
  EXPECT_EQ(d.warnings,
            (std::vector<std::string>{"2 comments left out (comments are not part of the text)"}));
}

std::string Picture(const std::string& blip, const std::string& alt = "") {
  // The extent of 127000 EMU on each side is 10 points in DrawingML units. The alt text goes into
  // docPr's descr attribute unescaped.
  return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"127000\" cy=\"127000\"/><wp:docPr "
         "id=\"1\" name=\"P\" descr=\"" +
         alt +
         "\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:blipFill>" +
         blip +
         "</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>"
         "</w:r></w:p>";
}

TEST(DocxLeftOut, SvgPicturesWithoutABitmapPassCleanedAndUnshowablePicturesAreCounted) {
  // Holds an event handler, a script, an external URL in a style, an external image, and a group
  // with a handler that a local use element references. The cleaner must drop the active and
  // external parts and keep the drawing and the internal reference.
  const std::string scripted =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "onload=\"alert(1)\"><script>alert(2)</script><rect width=\"4\" height=\"4\" "
      "style=\"fill:url(http://example.com/x)\"/><circle r=\"2\" fill=\"#36c\"/>"
      "<image width=\"4\" height=\"4\" xlink:href=\"http://example.com/a.png\"/><g id=\"c\" "
      "onclick=\"go()\"><text>kept</text></g><use xlink:href=\"#c\"/></svg>";
  DocxParts parts;
  parts.relationships = Relationship("svg", "image", "media/scripted.svg") +
                        Relationship("emf", "image", "media/drawing.emf") +
                        Relationship("bad", "image", "media/bad.svg");
  parts.parts["word/media/scripted.svg"] = scripted;
  parts.parts["word/media/drawing.emf"] = std::string("\x01\0\0\0 EMF", 8);
  parts.parts["word/media/bad.svg"] = "<!DOCTYPE svg><svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  const std::string svg_blip =
      "<a:blip><a:extLst><a:ext><asvg:svgBlip "
      "xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" "
      "r:embed=\"svg\"/></a:ext></a:extLst></a:blip>";
  // Five pictures: the SVG through svgBlip with alt text, the same SVG through a plain blip, an
  // undescribed EMF, a DOCTYPE SVG, and a described EMF. Only three reach the outline, and the
  // described EMF keeps its alt text with no image data.
  parts.body = Picture(svg_blip, "Diagram") + Picture("<a:blip r:embed=\"svg\"/>") +
               Picture("<a:blip r:embed=\"emf\"/>") + Picture("<a:blip r:embed=\"bad\"/>") +
               Picture("<a:blip r:embed=\"emf\"/>", "Described metafile");
  doc::Document d = ReadDocxParts(parts);
  EXPECT_EQ(Outline(d.blocks),
            "image ok alt=Diagram\nimage ok alt=\nimage (none) alt=Described metafile\n");
  // blocks[0] is the svgBlip picture, so its stored bytes are the cleaned SVG.
  const std::string& cleaned =
      d.images.at(std::get<doc::Image>(d.blocks[0].content).image_id).bytes;
  EXPECT_TRUE(doc::IsSelfContainedSvg(cleaned)) << cleaned;
  for (const char* gone : {"alert", "script", "example.com", "<image", "go()"})
    EXPECT_EQ(cleaned.find(gone), std::string::npos) << gone;
  for (const char* kept : {"<circle", "<use xlink:href=\"#c\"", ">kept<"})
    EXPECT_NE(cleaned.find(kept), std::string::npos) << kept;
  // The two pictures left out are the undescribed EMF and bad.svg, and both are counted in the
  // single warning.
  EXPECT_EQ(d.warnings,
            (std::vector<std::string>{"2 pictures in a format a book cannot show (such as EMF or "
                                      "WMF), and without a description, left out"}));
  WriteEpubForCheck(d, "cleaned-svg");
}

}  // namespace
}  // namespace doc_test
