#include "zip_reader.h"

#include <zip.h>

#include "../doc_error.h"

namespace doc {

ZipReader::ZipReader(const std::filesystem::path& file, const std::string& display_name,
                     ZipLimits limits)
    : display_name_(display_name), limits_(limits) {
  zip_error_t error;
  zip_error_init(&error);
  Open(zip_source_file_create(file.c_str(), 0, -1, &error), error);
}

ZipReader::ZipReader(PackageBytes package, const std::string& display_name, ZipLimits limits)
    : display_name_(display_name), limits_(limits) {
  zip_error_t error;
  zip_error_init(&error);
  Open(zip_source_buffer_create(package.bytes.data(), package.bytes.size(), 0, &error), error);
}

void ZipReader::Open(zip_source_t* source, zip_error_t& error) {
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) zip_source_free(source);
  }
  if (archive_ == nullptr) {
    std::string cause =
        std::string("not a readable ZIP package (") + zip_error_strerror(&error) + ")";
    zip_error_fini(&error);
    Fail(cause);
  }
  zip_error_fini(&error);
  if (static_cast<std::uint64_t>(zip_get_num_entries(archive_, 0)) > limits_.max_entries) {
    zip_discard(archive_);
    archive_ = nullptr;
    Fail("the ZIP package holds too many entries");
  }
}

ZipReader::~ZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

void ZipReader::Fail(const std::string& cause) const {
  throw DocError(ExitCode::kBadInput, display_name_ + ": " + cause);
}

bool ZipReader::Has(const std::string& name) const {
  return zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::optional<std::string> ZipReader::Read(const std::string& name) {
  zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, index, 0, &stat) != 0) Fail("cannot read the entry " + name);
  std::uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
  zip_file_t* entry = zip_fopen_index(archive_, index, 0);
  if (entry == nullptr) {
    Fail("cannot read the entry " + name + " (" + zip_strerror(archive_) + ")");
  }
  std::string bytes;
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size <= limits_.max_entry_bytes) {
    bytes.reserve(stat.size);
  }
  char buffer[1 << 16];
  for (;;) {
    zip_int64_t n = zip_fread(entry, buffer, sizeof buffer);
    if (n < 0) {
      std::string cause = zip_file_strerror(entry);
      zip_fclose(entry);
      Fail("the entry " + name + " is damaged (" + cause + ")");
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    total_read_ += static_cast<std::uint64_t>(n);
    std::string limit_broken;
    if (bytes.size() > limits_.max_entry_bytes) {
      limit_broken = "the entry " + name + " expands to more than " +
                     std::to_string(limits_.max_entry_bytes >> 20) + " MB";
    } else if (total_read_ > limits_.max_total_bytes) {
      limit_broken = "the package expands to more than " +
                     std::to_string(limits_.max_total_bytes >> 20) + " MB";
    } else if (bytes.size() > limits_.ratio_floor && compressed > 0 &&
               bytes.size() / compressed > limits_.max_ratio) {
      limit_broken = "the entry " + name + " expands more than " +
                     std::to_string(limits_.max_ratio) + " times (a ZIP bomb?)";
    }
    if (!limit_broken.empty()) {
      zip_fclose(entry);
      Fail(limit_broken);
    }
  }
  zip_fclose(entry);
  return bytes;
}

bool LooksLikeZip(const std::string& head) {
  return head.rfind("PK\x03\x04", 0) == 0;
}

}  // namespace doc
