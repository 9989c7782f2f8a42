#include "app/qt_guarded_application.h"

#include <exception>

#include "platform/message_boxes.h"

namespace qv {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    messages_.showError(failure.what());
    return false;
  }
}

}  // namespace qv
