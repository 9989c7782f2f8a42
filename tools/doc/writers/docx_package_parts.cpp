/*
 * Builds the fixed word/styles.xml part as one string: document-wide run and paragraph defaults,
 * the Normal style that every other paragraph style here is based on, six heading styles, then
 * named paragraph, character and table styles. Two local helpers wrap the style markup, so
 * DocxStylesXml only supplies ids, display names and property fragments, in the order the styles
 * appear in the file.
 */
#include "docx_package_parts.h"

#include "../xml_text.h"
#include "docx_writer.h"

namespace doc {
namespace {

// Each style made here inherits from Normal and hands over to Normal for the next paragraph; id
// and name are spliced in unescaped, which holds only because every caller passes a constant.
std::string ParagraphStyle(const std::string& id, const std::string& name,
                           const std::string& properties, const std::string& run_properties) {
  return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name +
         "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr>" +
         properties + "</w:pPr><w:rPr>" + run_properties + "</w:rPr></w:style>";
}

std::string CharacterStyle(const std::string& id, const std::string& name,
                           const std::string& run_properties) {
  return "<w:style w:type=\"character\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name +
         "\"/><w:rPr>" + run_properties + "</w:rPr></w:style>";
}

}  // namespace

std::string DocxStylesXml(const std::string& language) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults>"
      "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Serif\" w:hAnsi=\"Liberation Serif\" "
      "w:eastAsia=\"Liberation Serif\" w:cs=\"Liberation Serif\"/><w:sz w:val=\"24\"/>";
  // An empty language leaves w:lang out of the defaults altogether rather than writing an empty
  // value.
  if (!language.empty()) xml += "<w:lang w:val=\"" + XmlEscaped(language) + "\"/>";
  xml +=
      "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"120\"/></w:pPr>"
      "</w:pPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
      "w:val=\"Normal\"/><w:qFormat/></w:style>";
  // Sizes are in half-points, as w:sz counts them, so Heading1 gets 36 (18 point) against the
  // body's 24; levels 5 and 6 match the body size and differ only by bold. The outline level is
  // zero-based, so Heading1 writes outlineLvl 0.
  static const int kHeadingSizes[] = {36, 32, 28, 26, 24, 24};
  for (int level = 1; level <= 6; ++level) {
    std::string n = std::to_string(level);
    xml +=
        ParagraphStyle("Heading" + n, "heading " + n,
                       "<w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/>"
                       "<w:outlineLvl w:val=\"" +
                           std::to_string(level - 1) + "\"/>",
                       "<w:b/><w:sz w:val=\"" + std::to_string(kHeadingSizes[level - 1]) + "\"/>");
  }
  xml += ParagraphStyle("Quote", "Quote", "<w:ind w:left=\"720\" w:right=\"720\"/>", "<w:i/>");
  xml += ParagraphStyle("ListParagraph", "List Paragraph", "<w:ind w:left=\"720\"/>", "");
  // keepNext holds a term on the same page as the description paragraph after it, and zero space
  // after keeps the pair visually together.
  xml += ParagraphStyle(kDefinitionTermStyle, "Definition Term",
                        "<w:keepNext/><w:spacing w:after=\"0\"/>", "<w:b/>");
  xml += ParagraphStyle(kDefinitionStyle, "Definition", "<w:ind w:left=\"720\"/>", "");
  xml += ParagraphStyle("SourceCode", "Source Code", "<w:spacing w:after=\"0\"/>",
                        "<w:rFonts w:ascii=\"Liberation Mono\" w:hAnsi=\"Liberation Mono\"/>"
                        "<w:sz w:val=\"20\"/>");
  xml += ParagraphStyle("FootnoteText", "footnote text", "<w:spacing w:after=\"0\"/>",
                        "<w:sz w:val=\"20\"/>");
  xml += ParagraphStyle("EndnoteText", "endnote text", "<w:spacing w:after=\"0\"/>",
                        "<w:sz w:val=\"20\"/>");
  xml += CharacterStyle("VerbatimChar", "Verbatim Char",
                        "<w:rFonts w:ascii=\"Liberation Mono\" w:hAnsi=\"Liberation Mono\"/>");
  xml += CharacterStyle("Hyperlink", "Hyperlink",
                        "<w:color w:val=\"0563C1\"/><w:u w:val=\"single\"/>");
  xml += CharacterStyle("FootnoteReference", "footnote reference",
                        "<w:vertAlign w:val=\"superscript\"/>");
  xml += CharacterStyle("EndnoteReference", "endnote reference",
                        "<w:vertAlign w:val=\"superscript\"/>");
  // Single borders of size 4 on all four sides and between every row and column; this string also
  // closes the styles root, so it must stay last.
  xml +=
      "<w:style w:type=\"table\" w:styleId=\"Table\"><w:name w:val=\"Table\"/><w:tblPr>"
      "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
      "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
      "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/>"
      "</w:tblBorders></w:tblPr></w:style></w:styles>";
  return xml;
}

}  // namespace doc
