/*
 * Implements the control interfaces in memory. The list keeps its items with stable ids, the
 * pointer and the progress bar record every value set so that tests can check the whole sequence,
 * and the output controls call hooks supplied by tests where the window would run its handlers.
 */
#pragma once
// In-memory window controls for tests that run the logic without a window.
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace qv {

class FakeList : public ListControl {
 public:
  int count() const override { return static_cast<int>(items_.size()); }
  std::string text(int position) const override;
  void setText(int position, const std::string& text) override;
  void append(const std::string& text) override;
  void remove(int position) override;
  void clear() override;
  int selectedPosition() const override;
  void select(int position) override;
  void ensureVisible(int position) override { scrolledTo.push_back(position); }
  int positionAt(int x, int y) const override;
  uint64_t itemId(int position) const override;
  int positionOfItem(uint64_t id) const override;

  std::vector<std::string> texts() const;
  // Rows of this height, from y = 0, for positionAt.
  int rowHeight = 10;
  // Every position passed to ensureVisible, in call order.
  std::vector<int> scrolledTo;

 private:
  struct Item {
    uint64_t id;
    std::string text;
  };
  void check(int position) const;
  // Items in list order: index i holds position i + 1.
  std::vector<Item> items_;
  // Ids start at 1 and only grow, so 0 never names an item, even after clear.
  uint64_t nextId_ = 1;
  // 0 means nothing is selected, and the id of a removed item also maps to position 0.
  uint64_t selectedId_ = 0;
};

class FakePointer : public PointerControl {
 public:
  int windowPointer() const override { return window; }
  void setWindowPointer(int code) override {
    window = code;
    // Every code set is recorded, repeats included, so a test can check each change of the window
    // pointer in order.
    windowHistory.push_back(code);
  }
  void loadWindowPointerImage(const std::string& path) override { windowImage = path; }
  void setListPointer(int code) override { list = code; }
  void loadListPointerImage(const std::string& path) override { listImage = path; }
  int cursorScreenY() const override { return screenY; }

  int window = pointer::kDefault;
  int list = pointer::kDefault;
  std::vector<int> windowHistory;
  std::string windowImage;
  std::string listImage;
  // The value that cursorScreenY reports; tests change it to place the pointer.
  int screenY = 330;
};

class FakeProgressBar : public ProgressBarControl {
 public:
  double value() const override { return value_; }
  void setValue(double v) override {
    value_ = v;
    values.push_back(v);
  }
  std::string text() const override { return text_; }
  void setText(const std::string& t) override {
    text_ = t;
    texts.push_back(t);
  }
  // Each value and text ever set, in order; the current ones are kept separately in value_ and
  // text_.
  std::vector<double> values;
  std::vector<std::string> texts;

 private:
  double value_ = 0;
  // The text shown before any setText call; it never appears in texts.
  std::string text_ = "Progress Bar";
};

// Behaves as the window's option buttons and folder box: selecting one option
// clears the other and runs the click handler; a text change runs the change
// handler.
class FakeOutputControls : public OutputControls {
 public:
  bool option1Selected() const override { return option1; }
  bool option2Selected() const override { return option2; }
  void setOption1Selected(bool selected) override;
  void setOption2Selected(bool selected) override;
  std::string folderText() const override { return folder; }
  void setFolderText(const std::string& text) override;
  bool folderFrameEnabled() const override { return frameEnabled; }
  void setFolderFrameEnabled(bool enabled) override { frameEnabled = enabled; }

  // Option 1 starts selected with its frame enabled. Assigning these fields directly runs no hook.
  bool option1 = true;
  bool option2 = false;
  std::string folder;
  bool frameEnabled = true;
  // Tests point these at the handlers under test; while they are empty, nothing runs.
  std::function<void()> onOptionClick;
  std::function<void()> onFolderChange;
};

}  // namespace qv
