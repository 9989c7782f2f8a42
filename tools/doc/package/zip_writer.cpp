#include "zip_writer.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

#include "../doc_error.h"

namespace doc {
namespace {

// 1 January 2000, 00:00 in DOS date/time form: late enough for every reader.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

}  // namespace

ZipWriter::ZipWriter(const std::filesystem::path& file, const std::string& display_name,
                     Effort effort)
    : display_name_(display_name), effort_(effort) {
  int error = 0;
  archive_ = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive_ == nullptr) Fail("cannot create the file");
}

ZipWriter::~ZipWriter() {
  if (archive_ != nullptr) zip_discard(archive_);
}

void ZipWriter::Fail(const std::string& cause) {
  std::string detail = archive_ != nullptr ? std::string(" (") + zip_strerror(archive_) + ")" : "";
  throw DocError(ExitCode::kCannotWrite, "cannot write " + display_name_ + ": " + cause + detail);
}

void ZipWriter::Add(const std::string& name, std::string bytes, Compression compression) {
  // libzip reads the buffer only at Close(), so it must own a copy.
  void* copy = bytes.empty() ? nullptr : malloc(bytes.size());
  if (copy != nullptr) memcpy(copy, bytes.data(), bytes.size());
  zip_source_t* source = zip_source_buffer(archive_, copy, bytes.size(), 1);
  if (source == nullptr) {
    free(copy);
    Fail("out of memory");
  }
  zip_int64_t index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    Fail("cannot add " + name);
  }
  zip_int32_t method = compression == Compression::kStore ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
  // 0 is libzip's default, its best compression.
  zip_uint32_t level = effort_ == Effort::kQuickest ? 1 : 0;
  if (zip_set_file_compression(archive_, index, method, level) != 0 ||
      zip_file_set_dostime(archive_, index, kDosTime, kDosDate, 0) != 0) {
    Fail("cannot add " + name);
  }
}

void ZipWriter::Close() {
  if (zip_close(archive_) != 0) Fail("cannot finish the ZIP package");
  archive_ = nullptr;
}

}  // namespace doc
