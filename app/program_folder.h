#pragma once
// Files that the program reads from its own folder, and the desktop folder.
#include <string>

#include "common/paths.h"

namespace qv {

class SpecialFolders;

// The program folder joined with a name relative to it ("HAND-M.CUR",
// "x" + separator + "o.cjs").
std::string ProgramFolderPath(const SpecialFolders& folders, PathStyle style,
                              const std::string& relativeName);

// The user's desktop folder with a trailing separator. Fails with "Invalid
// procedure call or argument" when the desktop can give no folder.
std::string DesktopFolder(const SpecialFolders& folders, PathStyle style);

}  // namespace qv
