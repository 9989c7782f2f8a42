/*
 * Builds an EPUB archive from the model. LayOutEpub turns the document into an EpubBook, and
 * WriteEpub zips the container file, the package document, both navigation files, the stylesheet,
 * an optional cover page, every chapter page and every image. PackageDocument writes the OPF
 * metadata, manifest and spine, and the chapter ids it gives in the manifest ("c1", "c2" and so
 * on) are the ones the spine refers to. XhtmlFile wraps each page body in the same head, which
 * links style.css and carries the book's root attributes.
 */
#include "epub_writer.h"

#include <algorithm>

#include "../package/zip_writer.h"
#include "../xml_text.h"
#include "epub_book.h"
#include "epub_navigation.h"
#include "script_fonts.h"

namespace doc {
namespace {

// Relative sizes only, and nothing that fights the reader's own font settings.
constexpr char kStylesheet[] =
    "body { margin: 0 0.5em; line-height: 1.4; }\n"
    "h1, h2, h3, h4, h5, h6 { line-height: 1.2; margin: 1.2em 0 0.5em; page-break-after: avoid; }\n"
    "h1 { font-size: 1.6em; } h2 { font-size: 1.35em; } h3 { font-size: 1.2em; }\n"
    "h4, h5, h6 { font-size: 1em; }\n"
    "p { margin: 0 0 0.6em; }\n"
    "blockquote { margin: 0.6em 1.5em; font-style: italic; }\n"
    "pre { white-space: pre-wrap; font-family: monospace; font-size: 0.85em; margin: 0.6em 0; }\n"
    "code { font-family: monospace; }\n"
    "dt { font-weight: bold; margin-top: 0.4em; page-break-after: avoid; }\n"
    "dd { margin: 0 0 0.4em 1.5em; }\n"
    "table { border-collapse: collapse; margin: 0.6em 0; max-width: 100%; }\n"
    "th, td { border: 1px solid #888; padding: 0.2em 0.4em; vertical-align: top; }\n"
    "th { font-weight: bold; }\n"
    ".figure { text-align: center; margin: 0.6em 0; }\n"
    "img { max-width: 100%; height: auto; }\n"
    ".smallcaps { font-variant: small-caps; }\n"
    ".image-description { font-style: italic; }\n"
    "section.footnotes { margin-top: 2em; border-top: 1px solid #888; font-size: 0.9em; }\n"
    "aside { margin: 0.5em 0; }\n"
    "sup, sub { line-height: 0; }\n"
    "nav ol { list-style-type: none; }\n"
    ".cover { text-align: center; margin: 0; padding: 0; }\n"
    ".cover img { max-height: 95vh; }\n";

// An empty title falls back to the book's title. body_attributes is pasted into the body tag as
// given, so it must begin with a space, as " epub:type=\"cover\"" does.
std::string XhtmlFile(const EpubBook& book, const std::string& title, const std::string& body,
                      const std::string& body_attributes = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html "
         "xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"" +
         RootAttributes(book) + ">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
         XmlEscaped(title.empty() ? book.title : title) +
         "</title>\n<link rel=\"stylesheet\" type=\"text/css\" "
         "href=\"style.css\"/>\n</head>\n<body" +
         body_attributes + ">\n" + body + "</body>\n</html>\n";
}

// Reading systems are told which content documents hold MathML.
bool HasMathMl(const EpubChapter& chapter) {
  // A plain substring test on the rendered body; a "<math" followed by anything but a space is not
  // counted.
  return chapter.body.find("<math ") != std::string::npos;
}

std::string PackageDocument(const EpubBook& book, const Document& document) {
  const Metadata& m = document.metadata;
  // Writes one Dublin Core element, or nothing for an empty value, so absent metadata leaves no
  // empty tags.
  auto element = [](const std::string& name, const std::string& value) {
    return value.empty() ? std::string()
                         : "<dc:" + name + ">" + XmlEscaped(value) + "</dc:" + name + ">\n";
  };
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" "
      "version=\"3.0\" unique-identifier=\"book-id\" xml:lang=\"" +
      XmlEscaped(book.language) +
      "\">\n<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<dc:identifier "
      "id=\"book-id\">" +
      XmlEscaped(book.identifier) + "</dc:identifier>\n" + element("title", book.title) +
      element("language", book.language);
  for (const std::string& author : m.authors) out += element("creator", author);
  out += element("subject", m.subject);
  // The subject and every keyword each become a dc:subject element.
  for (const std::string& keyword : m.keywords) out += element("subject", keyword);
  out += element("description", m.description);
  // dc:date is written only when book.modified does not begin with the prefix compared here, and
  // then as its first ten characters; dcterms:modified below is always written in full.
  if (book.modified.rfind("2000-01-01", 0) != 0)
    out += element("date", book.modified.substr(0, 10));
  out += "<meta property=\"dcterms:modified\">" + book.modified + "</meta>\n";
  // The cover is one of book.images, so it is left out of the count: a cover and one picture give
  // 2 > 1, and visual access is declared; a cover alone gives 1 > 1, which is false.
  bool has_images = book.images.size() > (book.cover != nullptr ? 1u : 0u);
  out += "<meta property=\"schema:accessMode\">textual</meta>\n";
  if (has_images) out += "<meta property=\"schema:accessMode\">visual</meta>\n";
  out += "<meta property=\"schema:accessModeSufficient\">textual</meta>\n";
  for (const char* feature : {"structuralNavigation", "tableOfContents", "readingOrder"}) {
    out += std::string("<meta property=\"schema:accessibilityFeature\">") + feature + "</meta>\n";
  }
  if (has_images) out += "<meta property=\"schema:accessibilityFeature\">alternativeText</meta>\n";
  // One chapter holding MathML is enough to declare the feature.
  if (std::any_of(book.chapters.begin(), book.chapters.end(), HasMathMl))
    out += "<meta property=\"schema:accessibilityFeature\">MathML</meta>\n";
  if (!book.pages.empty())
    out += "<meta property=\"schema:accessibilityFeature\">printPageNumbers</meta>\n";
  out += "<meta property=\"schema:accessibilityHazard\">none</meta>\n";
  out += std::string(
             "<meta property=\"schema:accessibilitySummary\">A text book with headings, a table "
             "of contents and notes linked both ways") +
         (has_images ? "; images carry the descriptions of the source document" : "") +
         ".</meta>\n";
  if (book.cover != nullptr) out += "<meta name=\"cover\" content=\"cover-image\"/>\n";
  out +=
      "</metadata>\n<manifest>\n<item id=\"nav\" href=\"nav.xhtml\" "
      "media-type=\"application/xhtml+xml\" "
      "properties=\"nav\"/>\n<item id=\"ncx\" href=\"toc.ncx\" "
      "media-type=\"application/x-dtbncx+xml\"/>\n"
      "<item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n";
  if (book.cover != nullptr) {
    out += "<item id=\"cover\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>\n";
  }
  for (std::size_t i = 0; i < book.chapters.size(); ++i) {
    // Chapter ids are 1-based positions, matching the itemrefs written in the same order below;
    // chapters holding MathML carry the mathml property.
    out += "<item id=\"c" + std::to_string(i + 1) + "\" href=\"" + book.chapters[i].file +
           "\" media-type=\"application/xhtml+xml\"" +
           (HasMathMl(book.chapters[i]) ? " properties=\"mathml\"" : "") + "/>\n";
  }
  for (const EpubImage& image : book.images) {
    out += "<item id=\"" + image.id + "\" href=\"" + image.file + "\" media-type=\"" +
           image.media_type + "\"" + (image.cover ? " properties=\"cover-image\"" : "") + "/>\n";
  }
  out += "</manifest>\n<spine toc=\"ncx\"";
  // Right-to-left books turn their pages from right to left.
  if (book.direction == Direction::kRightToLeft) out += " page-progression-direction=\"rtl\"";
  out += ">\n";
  // The nav is a spine item so that the landmarks may link to it; readers
  // show it from their own menus, so it stays out of the reading order.
  out += "<itemref idref=\"nav\" linear=\"no\"/>\n";
  // The cover page comes first in the reading order, ahead of the chapters.
  if (book.cover != nullptr) out += "<itemref idref=\"cover\"/>\n";
  for (std::size_t i = 0; i < book.chapters.size(); ++i) {
    out += "<itemref idref=\"c" + std::to_string(i + 1) + "\"" +
           (book.chapters[i].is_index ? " linear=\"no\"" : "") + "/>\n";
  }
  return out + "</spine>\n</package>\n";
}

}  // namespace

void WriteEpub(const Document& document, const std::filesystem::path& file,
               const std::string& display_name) {
  // The stem of display_name, for example "manual" for "manual.docx", is the title LayOutEpub
  // falls back on.
  EpubBook book = LayOutEpub(document, std::filesystem::path(display_name).stem().string());
  ZipWriter zip(file, display_name);
  // The mimetype entry comes first and uncompressed, so readers can sniff it.
  zip.Add("mimetype", "application/epub+zip", ZipWriter::Compression::kStore);
  // container.xml points readers to the package document under EPUB/, the folder where every later
  // entry is placed.
  zip.Add("META-INF/container.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container version=\"1.0\" "
          "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n<rootfiles>\n<rootfile "
          "full-path=\"EPUB/package.opf\" media-type=\"application/oebps-package+xml\"/>\n"
          "</rootfiles>\n</container>\n");
  zip.Add("EPUB/package.opf", PackageDocument(book, document));
  zip.Add("EPUB/nav.xhtml", NavDocument(book));
  zip.Add("EPUB/toc.ncx", NcxDocument(book));
  // The shared stylesheet is followed by the rules ScriptStylesheet returns for the book's
  // languages and direction.
  zip.Add(
      "EPUB/style.css",
      kStylesheet + ScriptStylesheet(book.languages, book.direction == Direction::kRightToLeft));
  if (book.cover != nullptr) {
    // The cover page shows only the cover image, with the book's title in its alt text.
    zip.Add("EPUB/cover.xhtml",
            XhtmlFile(book, "Cover",
                      "<div class=\"cover\"><img src=\"" + book.cover->file + "\" alt=\"Cover of " +
                          XmlEscaped(book.title) + "\"/></div>\n",
                      " epub:type=\"cover\""));
  }
  for (const EpubChapter& chapter : book.chapters) {
    zip.Add("EPUB/" + chapter.file, XhtmlFile(book, chapter.title, chapter.body));
  }
  for (const EpubImage& image : book.images) {
    // Image bytes are stored without compression.
    zip.Add("EPUB/" + image.file, *image.bytes, ZipWriter::Compression::kStore);
  }
  // Close completes the archive, so every entry must be added before this call.
  zip.Close();
}

}  // namespace doc
