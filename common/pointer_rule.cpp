/*
 * Sets the window pointer from hover handlers only while it isn't the busy pointer, so hovering
 * during a run leaves the hourglass in place.
 */
#include "common/pointer_rule.h"

#include "platform/controls.h"

namespace qv {

namespace {
void ShowUnlessBusy(PointerControl& pointer, int code) {
  if (pointer.windowPointer() != pointer::kBusy) pointer.setWindowPointer(code);
}
}  // namespace

void ShowHandPointer(PointerControl& pointer) {
  ShowUnlessBusy(pointer, pointer::kCustom);
}

void ShowDefaultPointer(PointerControl& pointer) {
  ShowUnlessBusy(pointer, pointer::kDefault);
}

}  // namespace qv
