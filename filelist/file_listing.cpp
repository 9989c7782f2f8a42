/*
 * Wraps the file system's listing so that each returned name is checked to open as a file, which
 * drops folders and entries that cannot be opened.
 */
#include "filelist/file_listing.h"

#include "platform/file_system.h"

namespace qv {

bool IsExistingFile(const FileSystem& fs, const std::string& path) {
  return fs.opensAsFile(path);
}

std::vector<std::string> ListFiles(const FileSystem& fs, const std::string& folder,
                                   const std::string& pattern) {
  const char separator = Separator(fs.pathStyle());
  // The separator is added only when it is missing: with a backslash style, "C:\Docs" and
  // "C:\Docs\" both give the prefix "C:\Docs\".
  const std::string prefix =
      !folder.empty() && folder.back() == separator ? folder : folder + separator;
  std::vector<std::string> names;
  for (std::string& name : fs.fileNames(prefix, pattern))
    if (IsExistingFile(fs, prefix + name)) names.push_back(std::move(name));
  return names;
}

}  // namespace qv
