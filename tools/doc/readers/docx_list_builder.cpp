/*
 * Turns a flat sequence of numbered items into nested List blocks. stack_ holds the open lists
 * from the top one down, each pointing into top_, and AddItem pops, closes or nests by comparing
 * the new item's level and num_id with the innermost open list.
 */
#include "docx_list_builder.h"

namespace doc {

List DocxListBuilder::NewList(int num_id, int level, int number) const {
  LevelFormat format = numbering_.Format(num_id, level);
  List list;
  list.style = format.style;
  list.start = number;
  return list;
}

void DocxListBuilder::AddItem(int num_id, int level, Blocks item, Blocks& out) {
  // Counted before any closing, so a list opened here starts at this item's number.
  int number = numbering_.NextNumber(num_id, level);
  while (stack_.size() > 1 && stack_.back().level > level) stack_.pop_back();
  if (!stack_.empty() && stack_.back().level > level) Close(out);  // the first item was the deepest
  if (!stack_.empty() && stack_.back().level == level && stack_.back().num_id != num_id) {
    // Another list at the same depth: a sibling list, or a new list at the top.
    if (stack_.size() == 1)
      Close(out);
    else
      stack_.pop_back();
  }
  if (stack_.empty()) {
    top_ = NewList(num_id, level, number);
    stack_.push_back({num_id, level, &*top_});
  } else if (stack_.back().level < level) {
    List* parent = stack_.back().list;
    if (parent->items.empty()) parent->items.emplace_back();
    Blocks& parent_blocks = parent->items.back().blocks;
    parent_blocks.push_back(Block{NewList(num_id, level, number)});
    stack_.push_back({num_id, level, &std::get<List>(parent_blocks.back().content)});
  }
  stack_.back().list->items.push_back(ListItem{std::move(item)});
}

bool DocxListBuilder::AppendToItem(Block block) {
  if (stack_.empty() || stack_.back().list->items.empty()) return false;
  stack_.back().list->items.back().blocks.push_back(std::move(block));
  return true;
}

void DocxListBuilder::Close(Blocks& out) {
  if (top_) out.push_back(Block{std::move(*top_)});
  top_.reset();
  stack_.clear();
}

}  // namespace doc
