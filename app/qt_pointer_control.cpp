#include "app/qt_pointer_control.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace qv {

namespace {

uint16_t LittleEndian16(const QByteArray& bytes, int offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

}  // namespace

std::optional<QCursor> LoadCursorFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  const QImage image = QImage::fromData(bytes, "ico");
  if (image.isNull()) return std::nullopt;
  constexpr int kCursorType = 2;
  const bool isCursor = bytes.size() >= 14 && LittleEndian16(bytes, 2) == kCursorType;
  if (!isCursor) return QCursor(QPixmap::fromImage(image));
  return QCursor(QPixmap::fromImage(image), LittleEndian16(bytes, 10), LittleEndian16(bytes, 12));
}

void QtPointerControl::Pointer::show(int newCode) {
  code = newCode;
  switch (code) {
    case pointer::kBusy:
      widget.setCursor(Qt::WaitCursor);
      break;
    case pointer::kArrow:
      widget.setCursor(Qt::ArrowCursor);
      break;
    case pointer::kCustom:
      if (image) {
        widget.setCursor(*image);
        break;
      }
      [[fallthrough]];
    default:
      widget.unsetCursor();
  }
}

void QtPointerControl::Pointer::loadImage(const std::string& path) {
  image = LoadCursorFile(path);
  show(code);
}

QtPointerControl::QtPointerControl(QWidget& window, QWidget& list,
                                   const std::vector<QWidget*>& ownPointerControls)
    : window_{window, pointer::kDefault, std::nullopt},
      list_{list, pointer::kDefault, std::nullopt} {
  for (QWidget* control : ownPointerControls) ownPointers_.emplace_back(control, control->cursor());
}

void QtPointerControl::setWindowPointer(int code) {
  const bool wasBusy = window_.code == pointer::kBusy;
  window_.show(code);
  const bool busy = code == pointer::kBusy;
  if (busy != wasBusy) showBusyOverOwnPointers(busy);
}

void QtPointerControl::showBusyOverOwnPointers(bool busy) {
  for (const auto& [control, own] : ownPointers_)
    control->setCursor(busy ? QCursor(Qt::WaitCursor) : own);
}

void QtPointerControl::loadWindowPointerImage(const std::string& path) {
  window_.loadImage(path);
}

void QtPointerControl::setListPointer(int code) {
  list_.show(code);
}

void QtPointerControl::loadListPointerImage(const std::string& path) {
  list_.loadImage(path);
}

int QtPointerControl::cursorScreenY() const {
  return QCursor::pos().y();
}

}  // namespace qv
