/*
 * Shows the open dialog under the standard error report and appends the choice to the list. The
 * result is either one path, or a folder followed by the chosen names, all separated by NUL
 * characters.
 */
#include "filelist/add_files_dialog.h"

#include "common/error_report.h"
#include "common/paths.h"
#include "common/runtime_error.h"
#include "common/text.h"

namespace qv {

void AddFilesByDialog(Platform& platform, ListControl& list) {
  GuardedProcedure proc(platform.messages, Form1Tag("PushButton1_Click"));
  const FileOpenRequest request{kAddFilesTitle, kAddFilesFilter, kAddFilesFlags,
                                kAddFilesResultChars};

  std::string fileName;
  bool tooManyFiles = false;
  proc.step(112, [&] {
    try {
      fileName = platform.fileDialog.showOpen(request);
    } catch (const RuntimeError& failure) {
      // Only the too-small-buffer failure becomes the too-many-files message; any other failure is
      // rethrown to be reported by step 112.
      if (failure.number() != error_number::kDialogBufferTooSmall) throw;
      tooManyFiles = true;
    }
  });
  if (tooManyFiles) {
    platform.messages.showInfo(kTooManyFilesMessage);
    return;
  }
  // An empty result adds nothing and shows nothing.
  if (fileName.empty()) return;

  const std::vector<std::string> parts = Split(fileName, std::string(1, '\0'));
  // A single part is a full path and is appended unchanged.
  if (parts.size() == 1) {
    proc.step(122, [&] { list.append(parts[0]); });
    return;
  }
  const PathStyle style = platform.files.pathStyle();
  // Each name is a separate step, so one failed append is reported and the remaining names are
  // still added.
  for (size_t i = 1; i < parts.size(); ++i)
    proc.step(140, [&] {
      list.append(CleanBackslashes(parts[0] + SeparatorText(style) + parts[i], style));
    });
}

}  // namespace qv
