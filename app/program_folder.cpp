#include "app/program_folder.h"

#include "common/runtime_error.h"
#include "platform/system.h"

namespace qv {

std::string ProgramFolderPath(const SpecialFolders& folders, PathStyle style,
                              const std::string& relativeName) {
  return folders.programFolder() + SeparatorText(style) + relativeName;
}

std::string DesktopFolder(const SpecialFolders& folders, PathStyle style) {
  const std::string desktop = folders.desktop();
  if (desktop.empty())
    throw RuntimeError(error_number::kInvalidProcedureCall, "Invalid procedure call or argument");
  return desktop + SeparatorText(style);
}

}  // namespace qv
