#pragma once
// Removing files from the list by hand: one by double-click or the Delete key,
// all with "Clear List". None of them acts while the window is busy (hourglass
// pointer), none asks or tells anything, and none touches a file on disk.
#include "platform/controls.h"

namespace qv {

class MessageBoxes;

inline constexpr int kDeleteKeyCode = 46;

// Double-click on the list: removes the selected item, if any.
void RemoveSelectedFile(ListControl& list, const PointerControl& pointer);

// A key pressed in the list: Delete removes the selected item; other keys do
// nothing here (the list still gets them).
void RemoveSelectedFileOnKey(int keyCode, ListControl& list, const PointerControl& pointer);

// "Clear List" (PushButton5_Click), under the standard error report.
void ClearListClicked(ListControl& list, const PointerControl& pointer, MessageBoxes& messages);

}  // namespace qv
