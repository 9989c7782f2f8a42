// Where the bytes of a PDF are: a file, or memory (a PDF that never was a
// file, such as a fuzzing input).
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pdf {

class PdfSource {
 public:
  // A file. Implicit: a path is what almost every reader of a PDF has.
  PdfSource(std::string path) : path_(std::move(path)) {}
  // Bytes in memory, which must outlive every reading of them.
  static PdfSource InMemory(std::string_view bytes) {
    PdfSource source("");
    source.bytes_ = bytes;
    source.in_memory_ = true;
    return source;
  }

  bool in_memory() const { return in_memory_; }
  const std::string& path() const { return path_; }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string path_;
  std::string_view bytes_;
  bool in_memory_ = false;
};

}  // namespace pdf
