#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "../doc_error.h"

namespace doc {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void CannotWrite(const fs::path& destination, const std::string& cause) {
  throw DocError(ExitCode::kCannotWrite, "cannot write " + destination.string() + ": " + cause);
}

// Creates an empty, uniquely named file beside the destination.
fs::path CreateTemporaryBeside(const fs::path& destination) {
  fs::path folder = destination.parent_path();
  if (folder.empty()) folder = ".";
  // A hidden name, so that a file manager does not show a half-written file.
  std::string name = destination.filename().string();
  name.insert(0, 1, '.');
  name += ".tmp-XXXXXX";
  std::string pattern = (folder / name).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) CannotWrite(destination, std::strerror(errno));
  close(fd);
  return pattern;
}

bool FlushToDisk(const fs::path& file) {
  int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

}  // namespace

void WriteFileAtomically(const fs::path& destination,
                         const std::function<void(const fs::path&)>& write) {
  std::error_code ec;
  if (fs::is_directory(destination, ec)) CannotWrite(destination, "it is a folder");
  fs::path temporary = CreateTemporaryBeside(destination);
  try {
    write(temporary);
    if (!FlushToDisk(temporary)) CannotWrite(destination, std::strerror(errno));
    // mkstemp makes the file private; the result gets the usual permissions.
    mode_t mask = umask(0);
    umask(mask);
    fs::permissions(temporary, static_cast<fs::perms>(0666 & ~mask), ec);
    fs::rename(temporary, destination, ec);
    if (ec) CannotWrite(destination, ec.message());
  } catch (...) {
    fs::remove(temporary, ec);
    throw;
  }
}

void WriteWholeFile(const fs::path& file, const std::string& display_name,
                    const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    throw DocError(ExitCode::kCannotWrite,
                   "cannot write " + display_name + ": the disk refused the data");
  }
}

}  // namespace doc
