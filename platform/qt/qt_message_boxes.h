#pragma once
// Modal message boxes over QMessageBox, owned by the main window once it
// exists.
#include "platform/message_boxes.h"

class QWidget;

namespace qv {

class QtMessageBoxes : public MessageBoxes {
 public:
  void setOwner(QWidget* owner) { owner_ = owner; }
  MessageAnswer show(const std::string& text, const std::string& caption, MessageButtons buttons,
                     MessageIcon icon) override;

 private:
  QWidget* owner_ = nullptr;
};

// The program's texts break lines with "\r\n" and with bare "\r"; Qt breaks
// them at "\n" only.
std::string DisplayLineBreaks(const std::string& text);

}  // namespace qv
