#pragma once
// The one application object that window tests need (offscreen under ctest),
// reporting escaped failures to TestApplicationMessages(). It is never
// destroyed: tearing it down among the exit handlers, after Qt's own statics,
// crashes.
#include "app/qt_guarded_application.h"
#include "platform/fakes/fake_services.h"

namespace qv {

inline FakeMessageBoxes& TestApplicationMessages() {
  static FakeMessageBoxes messages;
  return messages;
}

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  [[maybe_unused]] static GuardedApplication* application =
      new GuardedApplication(argc, argv, TestApplicationMessages());
}

}  // namespace qv
