#include "tool_run.h"

#include <algorithm>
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
bool HasPdfHeader(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return head.find("%PDF-") != std::string::npos;
}

doc::Document ReadPdfSource(const fs::path& source, int threads, const Warn& warn) {
  try {
    return PdfToDocument(source.string(), threads, warn);
  } catch (const PdfError& e) {
    throw doc::DocError(doc::ExitCode::kBadInput, source.string() + ": " + e.what());
  }
}

doc::Document ReadSource(const fs::path& source, int threads, const Warn& warn) {
  doc::RequireRegularFile(source);
  if (HasPdfHeader(source)) return ReadPdfSource(source, threads, warn);
  try {
    return doc::ReadDocument(source);
  } catch (const doc::DocError& not_a_document) {
    try {
      return PdfToDocument(source.string(), threads, warn);
    } catch (const PdfError&) {
      throw not_a_document;  // no PDF either: the library's words say most
    }
  }
}

// A message on one line, whatever it holds.
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

int ReportingFailures(const std::string& source, std::ostream& err,
                      const std::function<void()>& convert) {
  const int bad_input = static_cast<int>(doc::ExitCode::kBadInput);
  try {
    convert();
    return static_cast<int>(doc::ExitCode::kDone);
  } catch (const doc::DocError& e) {
    err << kTool << OneLine(e.what()) << "\n";
    return static_cast<int>(e.code());
  } catch (const std::bad_alloc&) {
    err << kTool << source << ": not enough memory to convert it\n";
  } catch (const fs::filesystem_error& e) {
    std::string where = e.path1().empty() ? source : e.path1().string();
    err << kTool << OneLine(where + ": " + e.code().message()) << "\n";
  } catch (const std::exception& e) {
    err << kTool << source << ": could not be converted because of a fault in this program ("
        << OneLine(e.what()) << ")\n";
  } catch (...) {
    err << kTool << source << ": could not be converted because of a fault in this program\n";
  }
  return bad_input;
}

int RunTool(const std::vector<std::string>& args, int threads, std::ostream& err) {
  ParsedArguments parsed = ParseArguments(args);
  if (!parsed.arguments) {
    err << kTool << parsed.error << "\n" << kUsage << "\n";
    return static_cast<int>(doc::ExitCode::kBadUsage);
  }
  const fs::path source = parsed.arguments->source;
  Warn warn = [&](const std::string& message) {
    err << kTool << OneLine(source.string() + ": " + message) << "\n";
  };
  return ReportingFailures(source.string(), err, [&] {
    fs::path destination = fs::absolute(parsed.arguments->destination);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(destination, ec)) && !doc::CarriesPdfToolMark(destination)) {
      throw doc::DocError(doc::ExitCode::kBadInput,
                          destination.string() +
                              ": the file exists and was not written by this program; it was "
                              "left unchanged");
    }
    doc::Document document = ReadSource(source, threads, warn);
    for (const std::string& warning : document.warnings) warn(warning);
    // DocToEpub.exe reads the intermediate right away: compress it quickly.
    doc::WriteDocument(document, destination, doc::OutputFormat::kDocx,
                       {.pdf_tool_mark = true, .quick_compression = true});
  });
}

}  // namespace pdf
