#pragma once
// Enter and the keypad's Enter press a focused push button, as Space does.
// Qt's push buttons take Enter only inside dialogs; keyboard users of this
// window expect it on every button.
#include <QObject>

class QAbstractButton;

namespace qv {

class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;
  void watch(QAbstractButton& button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qv
