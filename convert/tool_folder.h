#pragma once
// Where the converter tools are written and run: a folder that only the user
// can write, so that no one else can plant a program under a tool's name.
// That is TEMP when it is set and private to the user; otherwise the
// subfolder "quillvane-<user id>" of XDG_RUNTIME_DIR (when set) or of the
// system temporary folder (TMPDIR, else /tmp), created on first use so that
// only the user may enter it. The environment is read anew on every call.
#include <optional>
#include <string>

namespace qv {

struct Platform;

// The three carried files, by resource id.
struct CarriedTool {
  int resourceId;
  const char* fileName;
  bool isProgram;  // set the run bit when written
};
inline constexpr CarriedTool kDocToEpubTool{101, "DocToEpub.exe", true};
inline constexpr CarriedTool kDocumentLibrary{102, "Aspose.Words.dll", false};
inline constexpr CarriedTool kPdfToDocTool{103, "doctopdf-3rdparty.exe", true};

// The tool's path in the private folder, creating that folder when it is
// missing. Throws "Permission denied" with a clear description when the folder
// or an existing file of that name belongs to someone else or others may write
// it: a planted file is never written over, used or run.
std::string ToolPathToUse(Platform& platform, const CarriedTool& tool);

// The tool's path where a run would have put it, or nothing when there is no
// private folder of ours; never creates anything and never throws.
std::optional<std::string> ToolPathToRemove(Platform& platform, const CarriedTool& tool);

}  // namespace qv
