#pragma once
// An in-memory file system for tests, in either path style, so that Windows
// cases (drive roots, network paths, attribute values such as 22 and 1046)
// are tested exactly. Entries keep the order in which they were added, which
// is the order listings give.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qv {

class FakeFileSystem : public FileSystem {
 public:
  explicit FakeFileSystem(PathStyle style = PathStyle::Windows) : style_(style) {}

  // Adds a folder (and any missing parents). Attributes default to 16.
  void addFolder(const std::string& path, int attributes = attribute::kDirectory);
  // Adds a file (and any missing parents). Attributes default to 32.
  void addFile(const std::string& path, int attributes = attribute::kArchive,
               std::string content = {});
  // Makes examining and listing the folder fail with this error number.
  void failFolder(const std::string& path, int errorNumber);
  // Makes reading the attributes of the path fail with this error number.
  void failAttributes(const std::string& path, int errorNumber);
  // Makes every deletion of the file fail (a file in use).
  void lockFile(const std::string& path);
  // Makes writing files fail with this error number (0 lets them through).
  void failWrites(int errorNumber) { writeError_ = errorNumber; }

  bool exists(const std::string& path) const;
  std::string content(const std::string& path) const;
  std::vector<std::string> childrenOf(const std::string& folder) const;

  PathStyle pathStyle() const override { return style_; }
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

 private:
  struct Node {
    bool folder = false;
    int attributes = 0;
    std::string content;
    std::vector<std::string> children;  // full normalised paths, in order
    int folderError = 0;
    int attributeError = 0;
    bool locked = false;
  };

  // Collapses repeated separators (keeping a network prefix), drops a
  // trailing separator except on a root, as the platform resolves paths.
  std::string normalise(const std::string& path) const;
  bool isRoot(const std::string& normalised) const;
  const Node* find(const std::string& path) const;
  Node& ensureNode(const std::string& normalised, bool folder, int attributes);
  bool removeFile(const std::string& path, bool force);

  PathStyle style_;
  std::map<std::string, Node> nodes_;
  int writeError_ = 0;
};

}  // namespace qv
