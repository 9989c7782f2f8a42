#include "tool_run.h"

#include <filesystem>
#include <fstream>
#include <new>

#include "command_line.h"
#include "document_io.h"
#include "pdf_to_document.h"
#include "reader/pdf_error.h"

namespace pdf {

namespace {

namespace fs = std::filesystem;

constexpr char kTool[] = "doctopdf-3rdparty.exe: ";

// PDF files may carry a few bytes of junk before their header.
bool IsPdf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return head.find("%PDF-") != std::string::npos;
}

doc::Document ReadSource(const fs::path& source, int threads) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    throw doc::DocError(doc::ExitCode::kBadInput,
                        "cannot read " + source.string() + ": no such file");
  }
  if (!IsPdf(source)) return doc::ReadDocument(source);
  try {
    return PdfToDocument(source.string(), threads);
  } catch (const PdfError& e) {
    throw doc::DocError(doc::ExitCode::kBadInput, source.string() + ": " + e.what());
  }
}

}  // namespace

int RunTool(const std::vector<std::string>& args, int threads, std::ostream& err) {
  ParsedArguments parsed = ParseArguments(args);
  if (!parsed.arguments) {
    err << kTool << parsed.error << "\n" << kUsage << "\n";
    return static_cast<int>(doc::ExitCode::kBadUsage);
  }
  fs::path destination = fs::absolute(parsed.arguments->destination);
  try {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(destination, ec)) && !doc::CarriesPdfToolMark(destination)) {
      err << kTool << destination.string()
          << ": the file exists and was not written by this program; it was left unchanged\n";
      return static_cast<int>(doc::ExitCode::kBadInput);
    }
    doc::Document document = ReadSource(parsed.arguments->source, threads);
    // DocToEpub.exe reads the intermediate right away: compress it quickly.
    doc::WriteDocument(document, destination, doc::OutputFormat::kDocx,
                       {.pdf_tool_mark = true, .quick_compression = true});
  } catch (const doc::DocError& e) {
    err << kTool << e.what() << "\n";
    return static_cast<int>(e.code());
  } catch (const std::bad_alloc&) {
    err << kTool << parsed.arguments->source << ": not enough memory to convert it\n";
    return static_cast<int>(doc::ExitCode::kBadInput);
  }
  return static_cast<int>(doc::ExitCode::kDone);
}

}  // namespace pdf
