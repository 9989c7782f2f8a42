/*
 * Classifies a file from its leading bytes in a fixed order: ZIP and compound-file signatures, a
 * PDF marker, a signature table and a bitmap test, then RTF, then a binary test, and last the
 * decoded text is checked for a MIME header or markup. Markup is classified by its root element
 * after the prolog. Only kOther results carry a looks_like phrase; the others leave it empty.
 */
#include "content_kind.h"

#include <algorithm>
#include <cctype>

#include "readers/code_page.h"
#include "readers/text_decoding.h"

namespace doc {
namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kWordXml2003Namespace =
    "http://schemas.microsoft.com/office/word/2003/wordml";
// PDF files may carry a few bytes of junk before their header.
constexpr std::size_t kPdfHeaderWindow = 1024;

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text, so a text shorter than the prefix compares unequal instead of
  // throwing.
  return text.substr(0, prefix.size()) == prefix;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

struct Signature {
  std::size_t offset;
  std::string_view bytes;
  const char* looks_like;
};

// Formats that a word processor's document is sometimes confused with, by
// the bytes they start with.
constexpr Signature kSignatures[] = {
    {0, "\x89PNG\r\n\x1A\n", "an image (PNG)"},
    {0, "\xFF\xD8\xFF", "an image (JPEG)"},
    {0, "GIF87a", "an image (GIF)"},
    {0, "GIF89a", "an image (GIF)"},
    {0, "II*\0", "an image (TIFF)"},
    {0, "MM\0*", "an image (TIFF)"},
    {8, "WEBP", "an image (WebP)"},
    {0, "%!PS", "a PostScript document"},
    {0, "\xFFWPC", "a WordPerfect document"},
    {0, "\xDB\xA5\x2D\0", "a Word for Windows 2 document, older than any Word this program reads"},
    {0, "\x31\xBE\0\0",
     "a Write or Word for Windows 1 document, older than any Word this "
     "program reads"},
    {0, "\x1F\x8B", "a compressed archive (gzip)"},
    {0, "7z\xBC\xAF\x27\x1C", "a compressed archive (7-Zip)"},
    {0, "Rar!\x1A\x07", "a compressed archive (RAR)"},
    {0,
     "\xFD"
     "7zXZ",
     "a compressed archive (xz)"},
    {0, "MZ", "a Windows program"},
    {0,
     "\x7F"
     "ELF",
     "a program"},
    {0, "ID3", "an audio file"},
    {0, "OggS", "an audio or video file"},
    {0, "fLaC", "an audio file"},
    {8, "WAVE", "an audio file"},
    {8, "AVI ", "a video file"},
    {4, "ftyp", "an audio or video file"},
};

// A Windows bitmap: "BM", then its size, then two reserved words of zero.
bool IsBitmap(std::string_view head) {
  // More than 14 bytes are required so that the reserved words at offsets 6 to 9 exist; the zero
  // test keeps ordinary text starting with "BM" from counting.
  return head.size() > 14 && StartsWith(head, "BM") &&
         head.substr(6, 4) == std::string_view("\0\0\0\0", 4);
}

std::string_view SkipSpace(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n\f");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Skips the XML declaration, processing instructions, comments and the
// document type declaration before the first element.
std::string_view SkipProlog(std::string_view text) {
  // Each pass removes one construct; an unterminated construct yields empty text, which
  // ElementName then reads as no element.
  for (;;) {
    text = SkipSpace(text);
    std::string_view end;
    if (StartsWith(text, "<?")) {
      end = "?>";
    } else if (StartsWith(text, "<!--")) {
      end = "-->";
    } else if (StartsWithNoCase(text, "<!doctype")) {
      // An internal subset ends with "]>".
      std::size_t close = text.find('>');
      // A '[' before the first '>' means an internal subset whose declarations contain '>' of
      // their own, so the search waits for "]>".
      std::size_t subset = text.find('[');
      end = subset < close ? "]>" : ">";
    } else {
      return text;
    }
    std::size_t at = text.find(end);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + end.size());
  }
}

// The name of the element that text starts with ("w:wordDocument"), lower
// case when lower is set, or empty.
std::string ElementName(std::string_view text, bool lower) {
  if (!StartsWith(text, "<")) return {};
  // The name ends at white space, '/' or '>'; with none of them it runs to the end of the text.
  std::size_t end = text.find_first_of(" \t\r\n/>", 1);
  std::string name(
      text.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
  if (lower) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return name;
}

bool IsHtmlElement(const std::string& name) {
  static const char* const kNames[] = {"html", "head", "body", "meta",  "title", "p",      "div",
                                       "h1",   "h2",   "h3",   "table", "font",  "br",     "b",
                                       "i",    "a",    "ul",   "ol",    "pre",   "center", "style",
                                       "span", "link", "base", "hr"};
  return std::find_if(std::begin(kNames), std::end(kNames),
                      [&](const char* known) { return name == known; }) != std::end(kNames);
}

ContentGuess Other(const char* looks_like) {
  return ContentGuess{ContentKind::kOther, looks_like};
}

ContentGuess DetectMarkup(std::string_view text) {
  bool has_doctype_html = text.find("<!DOCTYPE html") != std::string_view::npos ||
                          text.find("<!doctype html") != std::string_view::npos ||
                          text.find("<!DOCTYPE HTML") != std::string_view::npos;
  std::string_view body = SkipProlog(text);
  std::string name = ElementName(body, false);
  // The part after the first ':' is the local name, so "w:wordDocument" and a bare "wordDocument"
  // both match.
  std::string local = name.substr(name.find(':') == std::string::npos ? 0 : name.find(':') + 1);
  // Word 2003 XML is tested before HTML and also needs its namespace somewhere in the text, so an
  // unrelated wordDocument root falls through.
  if (local == "wordDocument" && text.find(kWordXml2003Namespace) != std::string_view::npos)
    return ContentGuess{ContentKind::kWordXml2003, {}};
  std::string lower = ElementName(body, true);
  // Element names are lowered here, so "<HTML>" counts; an html doctype anywhere wins over any
  // root name.
  if (has_doctype_html || IsHtmlElement(lower)) return ContentGuess{ContentKind::kHtml, {}};
  if (local == "package") return Other("a Word XML package (Flat OPC), which is not read yet");
  if (local == "document" && name.rfind("office:", 0) == 0) return Other("an OpenDocument file");
  if (local == "svg") return Other("an image (SVG)");
  if (!name.empty()) return Other("an XML document that is not a Word document");
  // Text starting with '<' but with no element name, such as "< 5" or an unterminated comment, is
  // taken as plain text.
  return ContentGuess{ContentKind::kPlainText, {}};
}

// True when the bytes hold characters no text file has: NUL bytes, or
// more than a few other control characters.
bool LooksBinary(std::string_view bytes) {
  std::size_t controls = 0;
  for (char c : bytes) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == 0) return true;
    // Tab, line ends, form feed, escape and the DOS end-of-file mark occur in text.
    if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1A && u != 0x1B)
      ++controls;
  }
  // Binary means more than 1% control characters: of 1000 bytes, 11 controls make it binary and 10
  // do not.
  return controls * 100 > bytes.size();
}

}  // namespace

ContentGuess DetectContent(std::string_view head) {
  if (head.empty()) return ContentGuess{ContentKind::kEmpty, {}};
  // ZIP and compound files are tested before anything else, so their binary content never reaches
  // the text checks.
  if (StartsWith(head, "PK\x03\x04") || StartsWith(head, "PK\x05\x06"))
    return ContentGuess{ContentKind::kZip, {}};
  if (StartsWith(head, kCompoundFileSignature)) return ContentGuess{ContentKind::kCompoundFile, {}};
  // The PDF marker may sit anywhere in the first 1024 bytes, not only at the start.
  if (head.substr(0, kPdfHeaderWindow).find("%PDF-") != std::string_view::npos)
    return Other("a PDF document");
  for (const Signature& signature : kSignatures) {
    // Entries at an offset need the head to reach past that offset; the first matching entry wins.
    if (head.size() > signature.offset &&
        StartsWith(head.substr(signature.offset), signature.bytes))
      return Other(signature.looks_like);
  }
  if (IsBitmap(head)) return Other("an image (BMP)");

  // RTF is 7-bit text that may carry binary picture data (\bin).
  std::size_t mark_length = 0;
  // mark_length receives the mark's size so the RTF test starts after it; UTF-16 marks are
  // excluded because the test compares single bytes.
  std::string_view marked = ByteOrderMark(head, mark_length);
  if (marked != "UTF-16LE" && marked != "UTF-16BE" &&
      StartsWith(SkipSpace(head.substr(mark_length)), "{\\rtf"))
    return ContentGuess{ContentKind::kRtf, {}};
  // UTF-16 text, marked or not, holds many zero bytes, so the binary test is skipped for it.
  bool unicode = !marked.empty() || !UnmarkedUtf16(head).empty();
  if (!unicode && LooksBinary(head)) return Other("binary data");
  CodePageDecoder decoder;
  std::string text = DecodeUnknownText(head, decoder);
  std::string_view start = SkipSpace(text);
  if (StartsWithNoCase(start, "MIME-Version:"))
    return Other("a web archive (MHTML), which is not read yet; save it as a web page or DOCX");
  // Only text whose first non-space character is '<' is examined as markup; anything else is plain
  // text.
  if (StartsWith(start, "<")) return DetectMarkup(start);
  return ContentGuess{ContentKind::kPlainText, {}};
}

}  // namespace doc
