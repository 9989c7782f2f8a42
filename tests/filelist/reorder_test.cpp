/*
 * Tests ListReorder, which moves an item of a FakeList by dragging. Press followed by itemClick
 * starts a drag on the selected item and shows the drag image as the list pointer. Each move over
 * another row exchanges the dragged item with the hovered one and selects it, and release ends the
 * drag. Moves without a held button do nothing, equal texts never swap, and a swap near the top or
 * bottom screen rows scrolls a neighbour into view.
 */
#include "filelist/reorder.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// The fake list's rows are 10 pixels high from y = 0: item n spans
// 10(n-1)..10n-1.
int RowOf(int position) {
  // The middle of row n; for position 2 this is y = 15.
  return 10 * (position - 1) + 5;
}

class ReorderTest : public ::testing::Test {
 protected:
  ReorderTest() {
    for (const char* text : {"A", "B", "C", "D", "E"}) fake.list.append(text);
  }
  // A press on an item: the list selects it, then raises press and item click.
  void pressOn(int position) {
    fake.list.select(position);
    reorder.press();
    reorder.itemClick(kDragImage);
  }
  void moveOver(std::initializer_list<int> positions) {
    // x stays 3; only y picks the hovered row.
    for (int position : positions) reorder.move(3, RowOf(position));
  }
  static constexpr char kDragImage[] = "C:\\Program Files\\Quillvane\\drag.ico";
  FakePlatform fake;
  ListReorder reorder{fake.list, fake.pointer};
};

TEST_F(ReorderTest, SlowMoveDownCarriesTheItemAlong) {
  pressOn(2);
  // Each move swaps with the next row, so B walks from 2 to 5 and the others shift up by one.
  moveOver({2, 3, 4, 5});
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "C", "D", "E", "B"}));
  EXPECT_EQ(fake.list.selectedPosition(), 5);
}

TEST_F(ReorderTest, JumpExchangesOnlyTheTwoItems) {
  pressOn(2);
  // Jumping straight to row 5 swaps B and E; C and D are untouched.
  moveOver({5});
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "E", "C", "D", "B"}));
  EXPECT_EQ(fake.list.selectedPosition(), 5);
}

TEST_F(ReorderTest, MoveUpWorksTheSameWay) {
  pressOn(4);
  moveOver({3, 2});
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "D", "B", "C", "E"}));
  EXPECT_EQ(fake.list.selectedPosition(), 2);
}

TEST_F(ReorderTest, EmptyAreaBelowTheLastItemChangesNothing) {
  pressOn(2);
  // y = 200 lies below the fifth row (40..49), so no item is hovered and nothing scrolls.
  reorder.move(3, 200);
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(fake.list.scrolledTo.empty());
}

TEST_F(ReorderTest, EqualTextsNeverExchange) {
  // With C renamed B, the dragged and hovered items have equal texts, so both they and the
  // selection stay put.
  fake.list.setText(3, "B");
  pressOn(2);
  moveOver({3});
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "B", "B", "D", "E"}));
  EXPECT_EQ(fake.list.selectedPosition(), 2);
}

TEST_F(ReorderTest, MovesWithoutTheButtonHeldChangeNothing) {
  // Moves before any press and moves after release change nothing.
  moveOver({2, 3});
  pressOn(2);
  reorder.release();
  moveOver({3, 4});
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "B", "C", "D", "E"}));
}

TEST_F(ReorderTest, PressOnEmptySpaceKeepsTheItemOfTheLastClick) {
  pressOn(2);
  reorder.release();
  reorder.press();  // no item click follows
  // The second press has no item click, so B from the first press is still the drag item; moving
  // over row 4 swaps B and D.
  moveOver({4});
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "D", "C", "B", "E"}));
}

TEST_F(ReorderTest, RemovedDragItemCountsAsNone) {
  pressOn(2);
  reorder.release();
  fake.list.remove(2);
  reorder.press();
  // After B is removed the remembered item no longer exists, so none of the moves finds a drag
  // item.
  moveOver({1, 2, 3});
  EXPECT_EQ(fake.list.texts(), (Texts{"A", "C", "D", "E"}));
}

TEST_F(ReorderTest, BusyWindowStillReordersAndKeepsItsHourglass) {
  // Unlike the list-editing commands, reordering runs while the window is busy and leaves its
  // pointer busy.
  fake.pointer.window = pointer::kBusy;
  pressOn(1);
  moveOver({2});
  EXPECT_EQ(fake.list.texts(), (Texts{"B", "A", "C", "D", "E"}));
  EXPECT_EQ(fake.pointer.window, pointer::kBusy);
}

TEST_F(ReorderTest, MovesSetTheWindowPointerToDefaultUnlessBusy) {
  // A move sets the window pointer to default whenever it is not busy, even with no drag.
  fake.pointer.window = pointer::kCustom;
  moveOver({1});
  EXPECT_EQ(fake.pointer.window, pointer::kDefault);
}

TEST_F(ReorderTest, ItemClickShowsTheDragImageAndReleaseTheArrow) {
  pressOn(3);
  EXPECT_EQ(fake.pointer.list, pointer::kCustom);
  EXPECT_EQ(fake.pointer.listImage, kDragImage);
  EXPECT_TRUE(reorder.dragActive());
  reorder.release();
  EXPECT_EQ(fake.pointer.list, pointer::kArrow);
  EXPECT_FALSE(reorder.dragActive());
  // Also after a press that never reached an item.
  fake.pointer.list = pointer::kCustom;
  reorder.press();
  reorder.release();
  EXPECT_EQ(fake.pointer.list, pointer::kArrow);
}

TEST_F(ReorderTest, ExchangeScrollsTheNeighbourIntoViewNearTheScreenRows) {
  struct Case {
    int screenRow;
    int from, to;  // dragged and hovered positions
    std::vector<int> scrolled;
  };
  // screenY is the pointer's screen row. At 304 or below, a swap scrolls to the item before the
  // hovered one (4 to 3 scrolls to 2); at 365 or above, it scrolls to the item after it (2 to 3
  // scrolls to 4). Rows 305..364 never scroll, and nothing scrolls past either end.
  const Case cases[] = {
      {304, 4, 3, {2}}, {304, 2, 1, {}},  // the first item has none before it
      {305, 4, 3, {}},  {364, 2, 3, {}},  // rows 305..364 never scroll
      {365, 2, 3, {4}}, {365, 4, 5, {}},  // the last item has none after it
      {0, 5, 2, {1}},   {900, 1, 4, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.screenRow << ", " << c.from << "->" << c.to);
    FakePlatform local;
    for (const char* text : {"A", "B", "C", "D", "E"}) local.list.append(text);
    ListReorder gesture(local.list, local.pointer);
    local.pointer.screenY = c.screenRow;
    local.list.select(c.from);
    gesture.press();
    gesture.itemClick(kDragImage);
    gesture.move(3, RowOf(c.to));
    EXPECT_EQ(local.list.scrolledTo, c.scrolled);
  }
}

}  // namespace
}  // namespace qv
