// DocToEpub.exe IN OUT: reads the document IN (format found by content) and
// writes OUT in the format its extension names. Exit codes: 0 done, 1 bad
// input, 2 bad usage, 3 cannot write the output.
#include <iostream>

#include "document_io.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cout << "Usage: DocToEpub.exe DOC-FILE EPUB-FILE\n";
    return static_cast<int>(doc::ExitCode::kBadUsage);
  }
  const std::filesystem::path input = argv[1], output = argv[2];
  std::optional<doc::OutputFormat> format = doc::OutputFormatForPath(output);
  if (!format) {
    std::cerr << "DocToEpub: " << output.string()
              << ": unknown output format (use .epub, .docx, .html, .txt or .md)\n";
    return static_cast<int>(doc::ExitCode::kBadUsage);
  }
  std::error_code ec;
  if (std::filesystem::equivalent(input, output, ec)) {
    std::cerr << "DocToEpub: " << output.string()
              << ": the output would replace the input; choose another name\n";
    return static_cast<int>(doc::ExitCode::kBadUsage);
  }
  try {
    doc::Document document = doc::ReadDocument(input);
    for (const std::string& warning : document.warnings)
      std::cerr << "DocToEpub: " << input.string() << ": " << warning << "\n";
    doc::WriteDocument(document, output, *format);
  } catch (const doc::DocError& error) {
    std::cerr << "DocToEpub: " << error.what() << "\n";
    return static_cast<int>(error.code());
  } catch (const std::bad_alloc&) {
    std::cerr << "DocToEpub: " << input.string() << ": out of memory while converting\n";
    return static_cast<int>(doc::ExitCode::kBadInput);
  }
  return static_cast<int>(doc::ExitCode::kDone);
}
