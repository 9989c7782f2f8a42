#include "app/skin.h"

#include "app/program_folder.h"
#include "common/file_routines.h"
#include "platform/file_system.h"

namespace qv {

void ApplySkin(const FileSystem& files, const SpecialFolders& folders, StartupWindow& window) {
  const PathStyle style = files.pathStyle();
  const std::string skinFile =
      ProgramFolderPath(folders, style, std::string("x") + SeparatorText(style) + "o.cjs");
  if (!files.pathExists(skinFile) || IsFolder(files, skinFile)) return;
  window.useButtonFaceBackgrounds();
}

}  // namespace qv
