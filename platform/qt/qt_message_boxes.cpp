/*
 * Shows the program's texts in a modal QMessageBox, first turning their carriage-return line
 * breaks into Qt's newlines.
 */
#include "platform/qt/qt_message_boxes.h"

#include <QMessageBox>

namespace qv {

std::string DisplayLineBreaks(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Each "\r\n" pair and each bare "\r" becomes one "\n", and a lone "\n" is kept. Example:
    // "a\r\nb\rc" gives "a\nb\nc".
    if (text[i] != '\r') {
      shown += text[i];
      continue;
    }
    shown += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return shown;
}

MessageAnswer QtMessageBoxes::show(const std::string& text, const std::string& caption,
                                   MessageButtons buttons, MessageIcon icon) {
  QMessageBox box(
      icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
      QString::fromStdString(caption), QString::fromStdString(DisplayLineBreaks(text)),
      buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
      owner_);
  // Plain text, so characters in paths or messages are never read as rich-text markup.
  box.setTextFormat(Qt::PlainText);
  const int answer = box.exec();
  // An OK box answers Ok however it was closed; a Yes/No box closed any way but Yes counts as No.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

}  // namespace qv
