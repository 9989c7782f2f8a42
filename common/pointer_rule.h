#pragma once
// The window's pointer rule for its hover handlers. The hourglass (11) marks
// the window as busy, so neither rule ever replaces it.
namespace qv {

class PointerControl;

// Over a push button: the hand image (99).
void ShowHandPointer(PointerControl& pointer);

// Over the window's plain areas (surface, frames, text box, list): the
// default pointer (0).
void ShowDefaultPointer(PointerControl& pointer);

}  // namespace qv
