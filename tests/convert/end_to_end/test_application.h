#pragma once
// The one QApplication that the window tests of this program share.
#include <QApplication>

namespace qv {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "convert_end_to_end_tests";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
}

}  // namespace qv
