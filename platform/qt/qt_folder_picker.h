#pragma once
// The folder picker over Qt's modal folder dialog, opened over the main
// window once it exists.
#include "platform/dialogs.h"

class QWidget;

namespace qv {

class QtFolderPicker : public FolderPicker {
 public:
  void setOwner(QWidget* owner) { owner_ = owner; }
  // Opens on the start folder when it is an existing folder, else where the
  // dialog opens by default. Only folders can be chosen.
  std::string browse(const std::string& title, const std::string& startFolder) override;

 private:
  QWidget* owner_ = nullptr;
};

}  // namespace qv
