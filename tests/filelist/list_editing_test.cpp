/*
 * Tests the list-editing commands on a FakeList with 1-based positions. RemoveSelectedFile drops
 * the selected item, RemoveSelectedFileOnKey does the same only for kDeleteKeyCode, and
 * ClearListClicked empties the list. Each of them leaves the list as it is while the window
 * pointer is busy, and none shows a message, even on an empty list.
 */
#include "filelist/list_editing.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

class ListEditingTest : public ::testing::Test {
 protected:
  void fill(const Texts& texts) {
    for (const std::string& text : texts) fake.list.append(text);
  }
  FakePlatform fake;
};

TEST_F(ListEditingTest, DoubleClickAndDeleteRemoveTheSelectedItem) {
  fill({"a.pdf", "b.pdf", "c.pdf"});
  // Positions are 1-based, so selecting 2 removes b.pdf.
  fake.list.select(2);
  RemoveSelectedFile(fake.list, fake.pointer);
  EXPECT_EQ(fake.list.texts(), (Texts{"a.pdf", "c.pdf"}));
  fake.list.select(1);
  RemoveSelectedFileOnKey(kDeleteKeyCode, fake.list, fake.pointer);
  EXPECT_EQ(fake.list.texts(), (Texts{"c.pdf"}));
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ListEditingTest, KeysOtherThanDeleteRemoveNothing) {
  fill({"a.pdf"});
  fake.list.select(1);
  // Backspace and the other key codes leave the item in place.
  for (int key : {8 /* Backspace */, 13, 45, 47, 68})
    RemoveSelectedFileOnKey(key, fake.list, fake.pointer);
  EXPECT_EQ(fake.list.count(), 1);
}

TEST_F(ListEditingTest, NothingSelectedRemovesNothing) {
  fill({"a.pdf", "b.pdf"});
  // Without a select call nothing is selected, so nothing is removed.
  RemoveSelectedFile(fake.list, fake.pointer);
  EXPECT_EQ(fake.list.count(), 2);
}

TEST_F(ListEditingTest, EmptyListDoesNothingAndShowsNothing) {
  RemoveSelectedFile(fake.list, fake.pointer);
  RemoveSelectedFileOnKey(kDeleteKeyCode, fake.list, fake.pointer);
  ClearListClicked(fake.list, fake.pointer, fake.messages);
  EXPECT_EQ(fake.list.count(), 0);
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ListEditingTest, ClearListRemovesEveryItem) {
  // Duplicate texts are cleared along with the rest.
  fill({"a.pdf", "a.pdf", "b.doc"});
  ClearListClicked(fake.list, fake.pointer, fake.messages);
  EXPECT_EQ(fake.list.count(), 0);
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ListEditingTest, BusyWindowKeepsEveryItem) {
  fill({"a.pdf", "b.pdf"});
  fake.list.select(1);
  // A busy pointer, as the folder scan sets, blocks all three commands.
  fake.pointer.window = pointer::kBusy;
  RemoveSelectedFile(fake.list, fake.pointer);
  RemoveSelectedFileOnKey(kDeleteKeyCode, fake.list, fake.pointer);
  ClearListClicked(fake.list, fake.pointer, fake.messages);
  EXPECT_EQ(fake.list.texts(), (Texts{"a.pdf", "b.pdf"}));
  EXPECT_TRUE(fake.messages.shown.empty());
}

}  // namespace
}  // namespace qv
