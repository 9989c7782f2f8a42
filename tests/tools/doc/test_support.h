// Helpers shared by the doc tests: temporary folders, minimal DOCX packages
// built from XML snippets, and reading entries of written packages.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "model.h"
#include "tiny_png.h"

namespace doc_test {

namespace fs = std::filesystem;

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The parts of a minimal DOCX package. `body` is the inside of w:body;
// `relationships` the inside of word/_rels/document.xml.rels; other parts
// are stored as given (styles, numbering, footnotes, media, ...).
struct DocxParts {
  std::string body;
  std::string relationships;
  std::map<std::string, std::string> parts;
};

// The namespace declarations a test snippet may use (w, r, wp, a, pic, v, o, mc, m).
extern const char kWordNamespaces[];

// Writes the package to path.
void WriteDocxPackage(const fs::path& path, const DocxParts& parts);
// Writes the package to a temporary file and reads it back with ReadDocument.
doc::Document ReadDocxParts(const DocxParts& parts);

// Writes the document as EPUB into the folder that epubcheck goes over at the
// end of the test run, and returns the path.
fs::path WriteEpubForCheck(const doc::Document& document, const std::string& name);

// The bytes of one entry of a ZIP file (fails the test when missing).
std::string ReadEntry(const fs::path& zip, const std::string& name);
// The entry names of a ZIP file, in their stored order.
std::vector<std::string> EntryNames(const fs::path& zip);

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& bytes);

// Bytes in base64, as data: addresses and XML documents carry pictures.
std::string Base64(const std::string& bytes);

// Plain text of a block list, one line per block, for compact assertions.
std::string Outline(const doc::Blocks& blocks);

}  // namespace doc_test
