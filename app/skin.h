#pragma once
// ApplySkin: with a skin file "x/o.cjs" in the program folder, the window
// takes the system's button-face colours. This build has no skin engine, so
// the skin file itself is not loaded.
#include "app/startup_window.h"

namespace qv {

class FileSystem;
class SpecialFolders;

void ApplySkin(const FileSystem& files, const SpecialFolders& folders, StartupWindow& window);

}  // namespace qv
