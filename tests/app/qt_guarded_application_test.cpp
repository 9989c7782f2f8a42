#include "app/qt_guarded_application.h"

#include <gtest/gtest.h>
#include <QEvent>

#include "common/runtime_error.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

// A handler without a report of its own that fails.
class FailingHandler : public QObject {
 protected:
  bool event(QEvent*) override { throw PermissionDenied(); }
};

TEST(GuardedApplication, AFailureEscapingAHandlerIsShownAndTheProgramGoesOn) {
  EnsureApplication();
  FakeMessageBoxes& messages = TestApplicationMessages();
  messages.shown.clear();
  FailingHandler handler;
  QEvent event(QEvent::User);

  EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &event));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Permission denied");
  EXPECT_EQ(messages.shown[0].caption, "Application Error");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
}

}  // namespace
}  // namespace qv
