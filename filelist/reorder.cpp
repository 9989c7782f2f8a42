/*
 * Tracks one drag gesture: press arms it, itemClick records the dragged item by id, each move
 * exchanges texts with the hovered item, and release disarms it. The item is held by id rather
 * than by position, so dragPosition finds it again after exchanges, or gives 0 once it has been
 * removed.
 */
#include "filelist/reorder.h"

#include "common/pointer_rule.h"

namespace qv {

void ListReorder::press() {
  dragActive_ = true;
}

void ListReorder::itemClick(const std::string& dragPointerImage) {
  pointer_.setListPointer(pointer::kCustom);
  pointer_.loadListPointerImage(dragPointerImage);
  const int selected = list_.selectedPosition();
  dragItem_ = selected > 0 ? std::optional(list_.itemId(selected)) : std::nullopt;
}

void ListReorder::move(int x, int y) {
  ShowDefaultPointer(pointer_);  // the rule of the window's plain areas, dragging or not
  if (!dragActive_) return;
  const int hovered = list_.positionAt(x, y);
  const int dragged = dragPosition();
  // A position of 0 means the pointer is over no item or the dragged item is gone; equal texts are
  // skipped, which also covers hovering over the dragged item itself.
  if (hovered == 0 || dragged == 0 || list_.text(dragged) == list_.text(hovered)) return;
  exchange(dragged, hovered);
  scrollNear(hovered);
}

void ListReorder::release() {
  dragActive_ = false;
  pointer_.setListPointer(pointer::kArrow);
}

int ListReorder::dragPosition() const {
  return dragItem_ ? list_.positionOfItem(*dragItem_) : 0;
}

void ListReorder::exchange(int from, int to) {
  const std::string moving = list_.text(from);
  list_.setText(from, list_.text(to));
  list_.setText(to, moving);
  list_.select(to);
  // Texts move but items stay in place, so from now on the item followed is the one at the new
  // position.
  dragItem_ = list_.itemId(to);
}

// With the cursor at screen row 300 over item 5, item 4 is scrolled into view; at row 400 over the
// last item, nothing scrolls.
void ListReorder::scrollNear(int hovered) {
  const int row = pointer_.cursorScreenY();
  if (row < kScrollUpBelowRow) {
    if (hovered > 1) list_.ensureVisible(hovered - 1);
  } else if (row >= kScrollDownFromRow && hovered < list_.count()) {
    list_.ensureVisible(hovered + 1);
  }
}

}  // namespace qv
