// Writes a file so that it appears complete or not at all: the content goes to
// a temporary file in the destination folder, which is renamed over the
// destination only after it was written and flushed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace doc {

// Calls write(temporary path); then renames that file to destination. On any
// failure the temporary file is removed, an existing destination stays as it
// was, and DocError(kCannotWrite) is thrown (a DocError from write is passed on).
void WriteFileAtomically(const std::filesystem::path& destination,
                         const std::function<void(const std::filesystem::path&)>& write);

// Writes bytes as the whole content of file (no renaming; meant for the
// temporary file of WriteFileAtomically). Throws DocError(kCannotWrite).
void WriteWholeFile(const std::filesystem::path& file, const std::string& display_name,
                    const std::string& bytes);

}  // namespace doc
