#pragma once
// Records what start-up does to the window beyond its controls.
#include <string>
#include <utility>
#include <vector>

#include "app/startup_window.h"

namespace qv {

class FakeStartupWindow : public StartupWindow {
 public:
  void setCaption(const std::string& text) override { caption = text; }
  void showProgramIcon() override { iconShown = true; }
  void useButtonFaceBackgrounds() override { buttonFace = true; }
  void addListColumn(const std::string& header) override { columns.push_back(header); }
  void setListColumnWidth(int column, int twips) override { widths.emplace_back(column, twips); }

  std::string caption;
  bool iconShown = false;
  bool buttonFace = false;
  std::vector<std::string> columns;
  std::vector<std::pair<int, int>> widths;
};

}  // namespace qv
