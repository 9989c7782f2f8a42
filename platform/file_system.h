#pragma once
// The file system as the program sees it, with Windows file attributes
// (DESIGN.md says how they map onto POSIX). Paths are UTF-8 texts in the
// implementation's path style. Failures that the callers must tell apart throw
// RuntimeError with its number (53 file not found, 70 permission denied, 76
// path not found).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/paths.h"

namespace qv {

namespace attribute {
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kDirectory = 16;
inline constexpr int kArchive = 32;
inline constexpr int kReparsePoint = 1024;
}  // namespace attribute

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual PathStyle pathStyle() const = 0;

  // True when the path's modification time can be read; never throws.
  virtual bool pathExists(const std::string& path) const = 0;

  // The attribute bits of the path; throws when they cannot be read.
  virtual int attributes(const std::string& path) const = 0;

  // True for the root of a volume ("C:\", "/").
  virtual bool isRootFolder(const std::string& folder) const = 0;

  // A text naming the folder itself: the same for every path that leads to
  // it, through symbolic links too. Throws when the folder cannot be examined.
  virtual std::string folderIdentity(const std::string& folder) const = 0;

  // Names of the folder's subfolders, in the order the file system gives them
  // ("." and ".." included where the platform lists them). Throws 70 or 76
  // when the folder cannot be read.
  virtual std::vector<std::string> subFolderNames(const std::string& folder) const = 0;

  // Names of the files (not folders) directly in the folder that match the
  // wildcard pattern, hidden and system files included, in listing order.
  // No names when the folder is missing or cannot be read.
  virtual std::vector<std::string> fileNames(const std::string& folder,
                                             const std::string& pattern) const = 0;

  // True when a listing of exactly this path, folders included, finds an
  // entry. A path that ends in a separator finds none.
  virtual bool hasDirectoryEntry(const std::string& path) const = 0;

  // True when the path opens as an existing file (folders give false).
  virtual bool opensAsFile(const std::string& path) const = 0;

  // Creates the file and writes all bytes; throws on failure.
  virtual void writeFile(const std::string& path, std::span<const uint8_t> bytes) = 0;

  // Deletes a file; false when it could not. The forced form also removes a
  // read-only file.
  virtual bool deleteFile(const std::string& path) = 0;
  virtual bool forceDeleteFile(const std::string& path) = 0;
};

}  // namespace qv
