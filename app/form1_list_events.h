#pragma once
// How the list's Qt events read as the program's own: the dragged data and
// the key codes that the list handlers take.
#include "filelist/drop.h"

class QMimeData;

namespace qv {

// A drag offers a file list when it carries URLs that are all local files.
DragData DragDataOf(const QMimeData* mime);

// The platform's key code of a Qt key: 46 for Delete; 0 for keys that the list
// handlers do not use.
int WindowsKeyCode(int qtKey);

}  // namespace qv
