/*
 * Each handler first reads the window pointer and returns while it shows the busy pointer, which
 * the folder scan sets, so the list is not changed during a scan.
 */
#include "filelist/list_editing.h"

#include "common/error_report.h"

namespace qv {

namespace {
bool WindowIsBusy(const PointerControl& pointer) {
  return pointer.windowPointer() == pointer::kBusy;
}
}  // namespace

void RemoveSelectedFile(ListControl& list, const PointerControl& pointer) {
  if (WindowIsBusy(pointer) || list.count() == 0) return;
  // Positions start at 1 and 0 means no selection, so nothing is removed when no item is selected.
  const int selected = list.selectedPosition();
  if (selected > 0) list.remove(selected);
}

void RemoveSelectedFileOnKey(int keyCode, ListControl& list, const PointerControl& pointer) {
  if (keyCode == kDeleteKeyCode) RemoveSelectedFile(list, pointer);
}

void ClearListClicked(ListControl& list, const PointerControl& pointer, MessageBoxes& messages) {
  GuardedProcedure proc(messages, Form1Tag("PushButton5_Click"));
  if (proc.test(100, [&] { return WindowIsBusy(pointer); })) return;
  proc.step(102, [&] { list.clear(); });
}

}  // namespace qv
