#pragma once
// Listing the files of one folder, as the folder scan, the drop handler and
// the sample scan use it. None of these report: a failure reaches the caller.
#include <string>
#include <vector>

namespace qv {

class FileSystem;

// True when the path opens as an existing file; folders, missing files and
// unreadable paths give false.
bool IsExistingFile(const FileSystem& fs, const std::string& path);

// The names (no folder part) of the files directly in the folder that match
// the wildcard pattern, letter case ignored, hidden and system files
// included, folders excluded, in the order the listing gives them. The folder
// may or may not end in a separator. A folder that cannot be listed gives no
// names.
std::vector<std::string> ListFiles(const FileSystem& fs, const std::string& folder,
                                   const std::string& pattern);

}  // namespace qv
