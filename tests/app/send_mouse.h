#pragma once
// A mouse event sent to a widget as the platform would deliver it: presses and
// releases with the left button, moves with the buttons held.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qv {

inline void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace qv
