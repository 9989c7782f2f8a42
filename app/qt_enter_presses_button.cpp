#include "app/qt_enter_presses_button.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace qv {

void EnterPressesButton::watch(QAbstractButton& button) {
  button.installEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
    return QObject::eventFilter(watched, event);
  // Holding the key down presses once, as with Space.
  if (!key->isAutoRepeat()) static_cast<QAbstractButton*>(watched)->click();
  return true;
}

}  // namespace qv
