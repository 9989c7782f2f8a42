#pragma once
// The one QApplication that window tests need (offscreen under ctest). It is
// never destroyed: tearing it down among the exit handlers, after Qt's own
// statics, crashes.
#include <QApplication>

namespace qv {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  [[maybe_unused]] static QApplication* application = new QApplication(argc, argv);
}

}  // namespace qv
