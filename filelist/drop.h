#pragma once
// Files and folders dropped on the list from a file manager.
//
// A dropped file is appended as it is. A dropped folder is scanned with
// everything below it (the folder scan's rules) and its "doc" and "docx"
// documents are appended. Each dropped folder is scanned from a queue of its
// own, so one drop never lists a document twice unless it was dropped twice.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace qv {

// What a drag carries, as the list sees it.
struct DragData {
  // The drag offers a list of files (local file paths); nothing else is taken.
  bool offersFileList = false;
  std::vector<std::string> paths;  // in the order the drag lists them
};

inline constexpr int kDropEffectNone = 0;

// The drop effect to show while the data is dragged over the list: none when
// it offers no file list, otherwise the one the drag source proposed.
int DragOverEffect(const DragData& data, int proposedEffect);

// Appends what was dropped, path by path in the dropped order.
void DropOnList(const Platform& platform, ListControl& list, const DragData& data);

// True when a name found in a dropped folder is a document to append: its
// extension (after the last "."; the whole name when it has none) is "doc" or
// "docx" in any letter case.
bool IsDroppedDocumentName(const std::string& name);

}  // namespace qv
