#pragma once
// The window's and the list's pointers over Qt cursors. Code 99 shows the
// image loaded for it, or the standard pointer while none is loaded.
#include <QCursor>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controls.h"

class QWidget;

namespace qv {

class QtPointerControl : public PointerControl {
 public:
  // Controls with a pointer of their own (the folder box's I-beam) show the
  // hourglass too while the window is busy.
  QtPointerControl(QWidget& window, QWidget& list, const std::vector<QWidget*>& ownPointerControls);
  int windowPointer() const override { return window_.code; }
  void setWindowPointer(int code) override;
  void loadWindowPointerImage(const std::string& path) override;
  void setListPointer(int code) override;
  void loadListPointerImage(const std::string& path) override;
  int cursorScreenY() const override;

 private:
  // One widget's pointer: its code and the image shown for code 99.
  struct Pointer {
    QWidget& widget;
    int code = pointer::kDefault;
    std::optional<QCursor> image;
    void show(int newCode);
    void loadImage(const std::string& path);
  };
  void showBusyOverOwnPointers(bool busy);

  Pointer window_;
  Pointer list_;
  std::vector<std::pair<QWidget*, QCursor>> ownPointers_;
};

// A cursor from a .CUR or .ICO file, with the hot spot that a .CUR file
// records; nothing when the file cannot be read as an image.
std::optional<QCursor> LoadCursorFile(const std::string& path);

}  // namespace qv
