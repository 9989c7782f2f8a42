// Writes a ZIP package entry by entry, in the order given, with a fixed time
// stamp so that the same entries always give the same bytes.
#pragma once

#include <filesystem>
#include <string>

struct zip;

namespace doc {

// Throws DocError(kCannotWrite) naming `display_name` on any failure. The
// archive is complete on disk only after Close().
class ZipWriter {
 public:
  // How hard deflated entries are compressed: smallest, or quickest (for a
  // package that is read back at once, where time counts more than bytes).
  enum class Effort { kSmallest, kQuickest };
  ZipWriter(const std::filesystem::path& file, const std::string& display_name,
            Effort effort = Effort::kSmallest);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  enum class Compression { kStore, kDeflate };
  void Add(const std::string& name, std::string bytes, Compression = Compression::kDeflate);
  void Close();

 private:
  [[noreturn]] void Fail(const std::string& cause);

  zip* archive_ = nullptr;
  std::string display_name_;
  Effort effort_;
};

}  // namespace doc
