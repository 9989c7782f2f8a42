#include "app/qt_list_control.h"

#include <QTreeWidget>

#include "common/runtime_error.h"

namespace qv {

namespace {
constexpr int kIdRole = Qt::UserRole;
}

QTreeWidgetItem* QtListControl::item(int position) const {
  if (position < 1 || position > count()) throw SubscriptOutOfRange();
  return tree_.topLevelItem(position - 1);
}

int QtListControl::count() const {
  return tree_.topLevelItemCount();
}

std::string QtListControl::text(int position) const {
  return item(position)->text(0).toStdString();
}

void QtListControl::setText(int position, const std::string& text) {
  item(position)->setText(0, QString::fromStdString(text));
}

void QtListControl::append(const std::string& text) {
  auto* added = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
  added->setData(0, kIdRole, QVariant::fromValue<qulonglong>(nextId_++));
  tree_.addTopLevelItem(added);
}

void QtListControl::remove(int position) {
  delete tree_.takeTopLevelItem(tree_.indexOfTopLevelItem(item(position)));
}

void QtListControl::clear() {
  tree_.clear();
}

int QtListControl::selectedPosition() const {
  const QList<QTreeWidgetItem*> selected = tree_.selectedItems();
  return selected.isEmpty() ? 0 : tree_.indexOfTopLevelItem(selected.front()) + 1;
}

void QtListControl::select(int position) {
  tree_.setCurrentItem(item(position));
}

void QtListControl::ensureVisible(int position) {
  tree_.scrollToItem(item(position));
}

int QtListControl::positionAt(int x, int y) const {
  QTreeWidgetItem* hit = tree_.itemAt(x, y);
  return hit == nullptr ? 0 : tree_.indexOfTopLevelItem(hit) + 1;
}

uint64_t QtListControl::itemId(int position) const {
  return item(position)->data(0, kIdRole).toULongLong();
}

int QtListControl::positionOfItem(uint64_t id) const {
  for (int i = 0; i < count(); ++i)
    if (tree_.topLevelItem(i)->data(0, kIdRole).toULongLong() == id) return i + 1;
  return 0;
}

}  // namespace qv
