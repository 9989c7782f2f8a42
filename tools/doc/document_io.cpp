/*
 * Reads a file into a Document and writes a Document out. ReadDocument classifies the first 64 KB:
 * ZIP packages go to the DOCX reader by path, anything else is read whole, under a size limit, and
 * dispatched by ReadDocumentFromBytes, which classifies the bytes again. WriteDocument picks a
 * writer by format and has it write to the temporary path that WriteFileAtomically passes in.
 * CarriesPdfToolMark probes a DOCX's custom properties and reports every failure as false.
 */
#include "document_io.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "content_kind.h"
#include "docx_mark.h"
#include "package/atomic_file.h"
#include "package/zip_reader.h"
#include "readers/doc_reader.h"
#include "readers/docx_reader.h"
#include "readers/html_reader.h"
#include "readers/plain_text_reader.h"
#include "readers/rtf_reader.h"
#include "readers/word_xml_2003_reader.h"
#include "writers/docx_writer.h"
#include "writers/epub_writer.h"
#include "writers/html_writer.h"
#include "writers/text_writers.h"

#include <pugixml.hpp>

namespace doc {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void BadInput(const fs::path& path, const std::string& cause) {
  throw DocError(ExitCode::kBadInput, path.string() + ": " + cause);
}

// Documents read whole into memory are refused beyond this size: no real
// RTF, web page or text file comes near it.
constexpr std::uintmax_t kMaxDocumentBytes = 512ull << 20;

// The first `size` bytes of the file, or all of it when it is smaller.
std::string ReadStart(const fs::path& path, std::size_t size) {
  // The type check comes first so a folder, FIFO or device is refused before any stream is opened.
  RequireRegularFile(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) BadInput(path, "cannot be opened");
  std::string head(size, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // gcount gives how many bytes were read, so a file shorter than size shrinks the buffer to its
  // true length.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

std::string ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) BadInput(path, "cannot be opened");
  // Sizes are shown in whole MB by shifting right 20, so a file of 600.5 MB is reported as "600
  // MB".
  if (size > kMaxDocumentBytes) {
    BadInput(path, "is too large for a document of its kind (" + std::to_string(size >> 20) +
                       " MB; the limit is " + std::to_string(kMaxDocumentBytes >> 20) + " MB)");
  }
  return ReadStart(path, static_cast<std::size_t>(size));
}

}  // namespace

void RequireRegularFile(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // Errors from status are not thrown; they leave the status unknown, so only a missing path, a
  // folder or a known non-regular type is refused here.
  if (status.type() == fs::file_type::not_found) BadInput(path, "no such file");
  if (fs::is_directory(status)) BadInput(path, "is a folder, not a document");
  // Reading a FIFO or a device would wait for a writer or never end.
  if (fs::status_known(status) && !fs::is_regular_file(status)) {
    BadInput(path, "is not a regular file");
  }
}

std::optional<OutputFormat> OutputFormatForPath(const fs::path& path) {
  // The extension is lowered first, so "Book.EPUB" gives kEpub; a path without an extension gives
  // nothing.
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".epub") return OutputFormat::kEpub;
  if (extension == ".docx") return OutputFormat::kDocx;
  if (extension == ".html" || extension == ".htm" || extension == ".xhtml")
    return OutputFormat::kHtml;
  if (extension == ".txt") return OutputFormat::kText;
  if (extension == ".md") return OutputFormat::kMarkdown;
  return std::nullopt;
}

Document ReadDocument(const fs::path& path) {
  // Only the head is read here, so a ZIP package is handed to the DOCX reader by path and never
  // loaded whole by this function.
  ContentGuess content = DetectContent(ReadStart(path, kContentHeadSize));
  switch (content.kind) {
    case ContentKind::kZip:
      return ReadDocx(path, path.string());
    default:
      // Legacy Word, empty files and content of no known kind too.
      return ReadDocumentFromBytes(ReadWholeFile(path), path.string());
  }
}

Document ReadDocumentFromBytes(std::string_view bytes, const std::string& display_name) {
  // The bytes are classified on their own, so this function does not depend on ReadDocument's
  // guess.
  ContentGuess content = DetectContent(bytes.substr(0, kContentHeadSize));
  // fail always throws; its Document return type only lets it stand in the switch's return
  // statements.
  auto fail = [&](const std::string& cause) -> Document {
    throw DocError(ExitCode::kBadInput, display_name + ": " + cause);
  };
  switch (content.kind) {
    case ContentKind::kEmpty:
      return fail("the file is empty");
    case ContentKind::kZip:
      return ReadDocx(PackageBytes{bytes}, display_name);
    case ContentKind::kCompoundFile:
      return ReadDoc(PackageBytes{bytes}, display_name);
    case ContentKind::kRtf:
      return ReadRtf(bytes, display_name);
    case ContentKind::kHtml:
      return ReadHtml(bytes, display_name);
    case ContentKind::kWordXml2003:
      return ReadWordXml2003(bytes, display_name);
    case ContentKind::kPlainText:
      return ReadPlainText(bytes, display_name);
    case ContentKind::kOther:
      break;
  }
  // kOther ends here with the guess in the message, e.g. "...: is not a document this program
  // reads: it looks like a PDF document".
  return fail("is not a document this program reads: it looks like " + content.looks_like);
}

void WriteDocument(const Document& document, const fs::path& path, OutputFormat format,
                   const WriteOptions& options) {
  std::string name = path.string();
  // The writers write to the temporary path but are given the final path's text as their name.
  WriteFileAtomically(path, [&](const fs::path& temporary) {
    switch (format) {
      case OutputFormat::kEpub:
        WriteEpub(document, temporary, name);
        break;
      case OutputFormat::kDocx:
        WriteDocx(document, temporary, name, options.pdf_tool_mark, options.quick_compression);
        break;
      case OutputFormat::kHtml:
        // HtmlDocument receives the output file's stem; for out/Report.html that is "Report".
        WriteWholeFile(temporary, name, HtmlDocument(document, path.stem().string()));
        break;
      case OutputFormat::kText:
        WriteWholeFile(temporary, name, PlainTextDocument(document));
        break;
      case OutputFormat::kMarkdown:
        WriteWholeFile(temporary, name, MarkdownDocument(document));
        break;
    }
  });
}

bool CarriesPdfToolMark(const fs::path& path) noexcept {
  try {
    if (!LooksLikeZip(ReadStart(path, 8))) return false;
    ZipLimits small;
    // Both limits are 1 MiB, enough for a custom properties part while keeping the probe small.
    small.max_entry_bytes = 1 << 20;
    small.max_total_bytes = 1 << 20;
    ZipReader zip(path, path.string(), small);
    std::optional<std::string> custom = zip.Read("docProps/custom.xml");
    if (!custom) return false;
    pugi::xml_document xml;
    if (!xml.load_buffer(custom->data(), custom->size())) return false;
    // The first property whose name attribute matches decides; its child's text must equal the
    // mark value exactly.
    for (pugi::xml_node property : xml.document_element().children()) {
      if (std::string_view(property.attribute("name").value()) == kPdfToolMarkProperty) {
        return std::string_view(property.first_child().text().get()) == kPdfToolMarkValue;
      }
    }
  } catch (...) {
  }
  // Any exception from reading or parsing ends here as false, as does a missing property.
  return false;
}

}  // namespace doc
