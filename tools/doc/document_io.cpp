#include "document_io.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "docx_mark.h"
#include "package/atomic_file.h"
#include "package/zip_reader.h"
#include "readers/docx_reader.h"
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

std::string ReadHead(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) BadInput(path, "no such file");
  if (fs::is_directory(status)) BadInput(path, "is a folder, not a document");
  // Reading a FIFO or a device would wait for a writer or never end.
  if (fs::status_known(status) && !fs::is_regular_file(status)) {
    BadInput(path, "is not a regular file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) BadInput(path, "cannot be opened");
  std::string head(8, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace

std::optional<OutputFormat> OutputFormatForPath(const fs::path& path) {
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
  std::string head = ReadHead(path);
  if (head.empty()) BadInput(path, "the file is empty");
  if (LooksLikeZip(head)) return ReadDocx(path, path.string());
  if (head.rfind("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 0) == 0) {
    BadInput(path, "legacy Word (.doc) documents are not supported yet; save it as DOCX");
  }
  if (head.rfind("{\\rtf", 0) == 0) {
    BadInput(path, "RTF documents are not supported yet; save it as DOCX");
  }
  BadInput(path, "not a DOCX document (no ZIP package)");
}

void WriteDocument(const Document& document, const fs::path& path, OutputFormat format,
                   const WriteOptions& options) {
  std::string name = path.string();
  WriteFileAtomically(path, [&](const fs::path& temporary) {
    switch (format) {
      case OutputFormat::kEpub:
        WriteEpub(document, temporary, name);
        break;
      case OutputFormat::kDocx:
        WriteDocx(document, temporary, name, options.pdf_tool_mark, options.quick_compression);
        break;
      case OutputFormat::kHtml:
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
    if (!LooksLikeZip(ReadHead(path))) return false;
    ZipLimits small;
    small.max_entry_bytes = 1 << 20;
    small.max_total_bytes = 1 << 20;
    ZipReader zip(path, path.string(), small);
    std::optional<std::string> custom = zip.Read("docProps/custom.xml");
    if (!custom) return false;
    pugi::xml_document xml;
    if (!xml.load_buffer(custom->data(), custom->size())) return false;
    for (pugi::xml_node property : xml.document_element().children()) {
      if (std::string_view(property.attribute("name").value()) == kPdfToolMarkProperty) {
        return std::string_view(property.first_child().text().get()) == kPdfToolMarkValue;
      }
    }
  } catch (...) {
  }
  return false;
}

}  // namespace doc
