#pragma once
// "Add All PDF File(s) In Folder": the user picks a folder, and every PDF file
// in it and in the folders below it is appended to the list, folder by folder
// in breadth-first order, while the window shows the busy pointer.
#include "platform/platform.h"

namespace qv {

// The click on the button. Stores "pdf" under "Extension", opens the folder
// picker at the "LastFolder" setting and, unless cancelled, stores the choice
// there and scans it. Files whose names begin with "~" and files whose
// attributes are exactly hidden + archive (34) are left out. Failures show
// the standard error report tagged Form1.PushButton3_Click and the click goes
// on; the pointer returns to the default in any case.
void AddAllPdfFilesInFolder(const Platform& platform, const WindowControls& controls);

}  // namespace qv
