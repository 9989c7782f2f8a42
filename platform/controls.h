#pragma once
// The window's controls as the logic sees them. The window implements these
// over its widgets; tests use the fakes.
#include <cstdint>
#include <string>

namespace qv {

// Pointer codes of the window and the list.
namespace pointer {
inline constexpr int kDefault = 0;
inline constexpr int kArrow = 1;
inline constexpr int kBusy = 11;  // hourglass: the window is busy
inline constexpr int kCustom = 99;
}  // namespace pointer

// The file list: items addressed by position from 1; each holds one text.
class ListControl {
 public:
  virtual ~ListControl() = default;
  virtual int count() const = 0;
  // Positions outside 1..count throw the "Subscript out of range" failure.
  virtual std::string text(int position) const = 0;
  virtual void setText(int position, const std::string& text) = 0;
  virtual void append(const std::string& text) = 0;
  virtual void remove(int position) = 0;
  virtual void clear() = 0;
  // 0 when no item is selected.
  virtual int selectedPosition() const = 0;
  virtual void select(int position) = 0;
  virtual void ensureVisible(int position) = 0;
  // The item at a point of the list, 0 over empty space.
  virtual int positionAt(int x, int y) const = 0;
  // A stable identity of the item at a position, and the position of an item
  // by its identity (0 once it has been removed).
  virtual uint64_t itemId(int position) const = 0;
  virtual int positionOfItem(uint64_t id) const = 0;
};

class PointerControl {
 public:
  virtual ~PointerControl() = default;
  virtual int windowPointer() const = 0;
  virtual void setWindowPointer(int code) = 0;
  // The image shown for the custom code (99); a missing file is no failure.
  virtual void loadWindowPointerImage(const std::string& path) = 0;
  virtual void setListPointer(int code) = 0;
  virtual void loadListPointerImage(const std::string& path) = 0;
  // The pointer's vertical position in screen pixels, from the top.
  virtual int cursorScreenY() const = 0;
};

class ProgressBarControl {
 public:
  virtual ~ProgressBarControl() = default;
  virtual double value() const = 0;
  // Takes any value, also above 100, without failing.
  virtual void setValue(double value) = 0;
  virtual std::string text() const = 0;
  virtual void setText(const std::string& text) = 0;
};

// "Save results to this folder:" / "Save results in folder of original
// file", the folder box and the frame that holds it.
class OutputControls {
 public:
  virtual ~OutputControls() = default;
  virtual bool option1Selected() const = 0;
  virtual bool option2Selected() const = 0;
  // Selecting an option runs its click handler and clears the other one;
  // clearing it runs nothing.
  virtual void setOption1Selected(bool selected) = 0;
  virtual void setOption2Selected(bool selected) = 0;
  virtual std::string folderText() const = 0;
  // Runs the text box's change handler when the text changes.
  virtual void setFolderText(const std::string& text) = 0;
  virtual bool folderFrameEnabled() const = 0;
  virtual void setFolderFrameEnabled(bool enabled) = 0;
};

}  // namespace qv
