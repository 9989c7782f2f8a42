#pragma once
// File routines shared by start-up, the adders and the batch run.
#include <string>

namespace qv {

class FileSystem;

// True when the attributes can be read and include the directory bit (16);
// false otherwise. Never fails.
bool IsFolder(const FileSystem& fs, const std::string& path);

}  // namespace qv
