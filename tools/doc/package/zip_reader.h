// Reads the entries of a ZIP package with hard limits, so that a hostile
// archive (a ZIP bomb, a lying header) cannot exhaust memory or time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;
struct zip_source;
struct zip_error;

namespace doc {

struct ZipLimits {
  std::uint64_t max_entry_bytes = 256ull << 20;  // one expanded entry
  std::uint64_t max_total_bytes = 512ull << 20;  // everything read from one package
  // Expanded to compressed, checked once an entry has expanded past ratio_floor.
  std::uint64_t max_ratio = 200;
  std::uint64_t ratio_floor = 8ull << 20;
  std::uint64_t max_entries = 20000;
};

// The bytes of a whole package held in memory (a package that never was a
// file, or a fuzzing input). They must outlive every reader of them.
struct PackageBytes {
  std::string_view bytes;
};

// Not thread-safe. Throws DocError(kBadInput) naming `display_name` when the
// file is not a readable ZIP or an entry breaks a limit.
class ZipReader {
 public:
  ZipReader(const std::filesystem::path& file, const std::string& display_name,
            ZipLimits limits = {});
  ZipReader(PackageBytes package, const std::string& display_name, ZipLimits limits = {});
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool Has(const std::string& name) const;
  // The expanded bytes of an entry (names compare case-insensitively, as part
  // names do), or nothing when the package has no such entry.
  std::optional<std::string> Read(const std::string& name);

 private:
  // Opens the archive over `source` (null when making it failed with
  // `error`); takes over the source and finishes the error in every case.
  void Open(zip_source* source, zip_error& error);
  [[noreturn]] void Fail(const std::string& cause) const;

  zip* archive_ = nullptr;
  std::string display_name_;
  ZipLimits limits_;
  std::uint64_t total_read_ = 0;
};

// True when the bytes start like a ZIP archive (local file header).
bool LooksLikeZip(const std::string& head);

}  // namespace doc
