#pragma once
// What start-up changes on the main window beyond its controls. The window
// implements it over its widgets; tests record the calls.
#include <string>

namespace qv {

inline constexpr int kTwipsPerPixel = 15;

class StartupWindow {
 public:
  virtual ~StartupWindow() = default;
  virtual void setCaption(const std::string& caption) = 0;
  virtual void showProgramIcon() = 0;
  // The skin's colours: the system button face behind the window, its frames
  // and its option buttons.
  virtual void useButtonFaceBackgrounds() = 0;
  virtual void addListColumn(const std::string& header) = 0;
  // Column numbers count from 1.
  virtual void setListColumnWidth(int column, int twips) = 0;
};

}  // namespace qv
