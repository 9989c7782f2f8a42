#pragma once
// The file system of this machine, with Windows attributes mapped from POSIX:
// directory 16; hidden 2 when the name starts with "."; read-only 1 when the
// owner may not write; archive 32 for every regular file; reparse point 1024
// for a symbolic link; system 4 never.
#include "platform/file_system.h"

namespace qv {

class PosixFileSystem : public FileSystem {
 public:
  PathStyle pathStyle() const override { return PathStyle::Posix; }
  bool pathExists(const std::string& path) const override;
  int attributes(const std::string& path) const override;
  bool isRootFolder(const std::string& folder) const override;
  std::string folderIdentity(const std::string& folder) const override;
  std::vector<std::string> subFolderNames(const std::string& folder) const override;
  std::vector<std::string> fileNames(const std::string& folder,
                                     const std::string& pattern) const override;
  bool hasDirectoryEntry(const std::string& path) const override;
  bool opensAsFile(const std::string& path) const override;
  void writeFile(const std::string& path, std::span<const uint8_t> bytes) override;
  bool deleteFile(const std::string& path) override;
  bool forceDeleteFile(const std::string& path) override;
};

}  // namespace qv
