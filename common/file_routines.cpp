/*
 * Reads a path's attributes and tests the directory bit, turning any std::exception from the file
 * system into false.
 */
#include "common/file_routines.h"

#include <exception>

#include "platform/file_system.h"

namespace qv {

bool IsFolder(const FileSystem& fs, const std::string& path) {
  try {
    return (fs.attributes(path) & attribute::kDirectory) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv
