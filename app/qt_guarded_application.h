#pragma once
// The program's QApplication. A failure that escapes an event handler without
// a report of its own (an option click whose setting cannot be written, say)
// is shown in the "Application Error" box and the program goes on; letting it
// through Qt's event loop would end the program.
#include <QApplication>

namespace qv {

class MessageBoxes;

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, MessageBoxes& messages)
      : QApplication(argc, argv), messages_(messages) {}
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  MessageBoxes& messages_;
};

}  // namespace qv
