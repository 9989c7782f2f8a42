#pragma once
// The file list over a single-column QTreeWidget: item positions count from
// 1, each item holds one text and a stable identity of its own.
#include "platform/controls.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class QtListControl : public ListControl {
 public:
  explicit QtListControl(QTreeWidget& tree) : tree_(tree) {}
  int count() const override;
  std::string text(int position) const override;
  void setText(int position, const std::string& text) override;
  void append(const std::string& text) override;
  void remove(int position) override;
  void clear() override;
  int selectedPosition() const override;
  void select(int position) override;
  void ensureVisible(int position) override;
  // x and y in the list's viewport.
  int positionAt(int x, int y) const override;
  uint64_t itemId(int position) const override;
  int positionOfItem(uint64_t id) const override;

 private:
  QTreeWidgetItem* item(int position) const;
  QTreeWidget& tree_;
  uint64_t nextId_ = 1;
};

}  // namespace qv
