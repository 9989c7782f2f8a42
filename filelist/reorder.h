#pragma once
// Reordering the list by pressing on an item and moving the pointer with the
// button held: the dragged text travels with the pointer, one exchange of texts
// each time the pointer enters another item, and stays selected.
//
// The window forwards the list's press, item click, move and release events.
// The gesture expects the item click of a press to arrive before the moves
// that follow it; it works while the window is busy as well.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/controls.h"

namespace qv {

// Screen rows (pixels from the top of the screen) above and from which an
// exchange scrolls the neighbouring item into view.
inline constexpr int kScrollUpBelowRow = 305;
inline constexpr int kScrollDownFromRow = 365;

class ListReorder {
 public:
  ListReorder(ListControl& list, PointerControl& pointer) : list_(list), pointer_(pointer) {}

  // A button pressed anywhere on the list (ListView1_MouseDown).
  void press();
  // An item clicked (ListView1_ItemClick): shows the drag pointer, read anew
  // from this image file, and takes the selected item as the one to move.
  void itemClick(const std::string& dragPointerImage);
  // The pointer moved to (x, y) of the list (ListView1_MouseMove).
  void move(int x, int y);
  // The button released over the list (ListView1_MouseUp).
  void release();

  bool dragActive() const { return dragActive_; }

 private:
  // The list position of the item being moved, 0 when none is (or it was
  // taken off the list).
  int dragPosition() const;
  void exchange(int from, int to);
  void scrollNear(int hovered);

  ListControl& list_;
  PointerControl& pointer_;
  bool dragActive_ = false;
  std::optional<uint64_t> dragItem_;
};

}  // namespace qv
