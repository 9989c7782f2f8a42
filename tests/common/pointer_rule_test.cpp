#include "common/pointer_rule.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_controls.h"

namespace qv {
namespace {

TEST(PointerRule, HandOverButtonsDefaultElsewhereNeverOverTheHourglass) {
  struct Case {
    int before;
    int afterHand;
    int afterDefault;
  };
  const Case cases[] = {
      {pointer::kDefault, pointer::kCustom, pointer::kDefault},
      {pointer::kCustom, pointer::kCustom, pointer::kDefault},
      {pointer::kArrow, pointer::kCustom, pointer::kDefault},
      {pointer::kBusy, pointer::kBusy, pointer::kBusy},
  };
  for (const Case& c : cases) {
    FakePointer hand;
    hand.window = c.before;
    ShowHandPointer(hand);
    EXPECT_EQ(hand.window, c.afterHand) << c.before;

    FakePointer plain;
    plain.window = c.before;
    ShowDefaultPointer(plain);
    EXPECT_EQ(plain.window, c.afterDefault) << c.before;
  }
}

}  // namespace
}  // namespace qv
