#pragma once
// "Add PDF File(s)": the file-open dialog's choice appended to the list.
#include "platform/platform.h"

namespace qv {

inline constexpr char kAddFilesTitle[] = "Add File(s) - Hold Ctrl to select multiple files";
inline constexpr char kAddFilesFilter[] = "PDF Files (*.pdf)|*.pdf|";
// Several files, explorer style, long names, read-only box ticked.
inline constexpr long kAddFilesFlags = 2621953;
inline constexpr size_t kAddFilesResultChars = 30000;
inline constexpr char kTooManyFilesMessage[] =
    "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";

// PushButton1_Click. One chosen file is appended as the dialog returns it;
// several are appended as CleanBackslashes(folder + separator + name), in the
// dialog's order. Nothing is checked before appending. A choice too large for
// the dialog shows the too-many-files message and adds nothing; any other
// failure is reported ("Form1.PushButton1_Click") and the handler goes on.
void AddFilesByDialog(Platform& platform, ListControl& list);

}  // namespace qv
