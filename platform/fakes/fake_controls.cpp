/*
 * Backs the fake list with a vector of items, each tagged with an id that is never reused, so the
 * selection follows an item rather than a position. The fake output controls imitate option
 * buttons and a text box by calling hooks that tests supply.
 */
#include "platform/fakes/fake_controls.h"

#include "common/runtime_error.h"

namespace qv {

// Positions are 1..count, so 0 and any position on an empty list throw.
void FakeList::check(int position) const {
  if (position < 1 || position > count()) throw SubscriptOutOfRange();
}

std::string FakeList::text(int position) const {
  check(position);
  return items_[position - 1].text;
}

void FakeList::setText(int position, const std::string& text) {
  check(position);
  items_[position - 1].text = text;
}

void FakeList::append(const std::string& text) {
  items_.push_back({nextId_++, text});
}

void FakeList::remove(int position) {
  check(position);
  items_.erase(items_.begin() + position - 1);
}

void FakeList::clear() {
  items_.clear();
}

int FakeList::selectedPosition() const {
  // The selected id is looked up afresh, so removing the selected item, clearing the list or the
  // initial id 0 all yield 0.
  return positionOfItem(selectedId_);
}

void FakeList::select(int position) {
  check(position);
  selectedId_ = items_[position - 1].id;
}

int FakeList::positionAt(int, int y) const {
  if (y < 0 || rowHeight <= 0) return 0;
  // With rowHeight 10, y = 25 gives position 3 if at least three items exist, and 0 otherwise.
  const int position = y / rowHeight + 1;
  return position <= count() ? position : 0;
}

uint64_t FakeList::itemId(int position) const {
  check(position);
  return items_[position - 1].id;
}

int FakeList::positionOfItem(uint64_t id) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].id == id) return static_cast<int>(i) + 1;
  return 0;
}

std::vector<std::string> FakeList::texts() const {
  std::vector<std::string> out;
  for (const Item& item : items_) out.push_back(item.text);
  return out;
}

void FakeOutputControls::setOption1Selected(bool selected) {
  option1 = selected;
  // Clearing an option neither changes the other one nor runs the hook.
  if (!selected) return;
  option2 = false;
  if (onOptionClick) onOptionClick();
}

void FakeOutputControls::setOption2Selected(bool selected) {
  option2 = selected;
  if (!selected) return;
  option1 = false;
  if (onOptionClick) onOptionClick();
}

void FakeOutputControls::setFolderText(const std::string& text) {
  // Setting the same text again runs no change hook.
  if (text == folder) return;
  folder = text;
  if (onFolderChange) onFolderChange();
}

}  // namespace qv
