#include "app/qt_plain_frame_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace qv {

namespace {

// Lines are drawn well above this opacity (Fusion's at 50 of 255); a tint
// stays below it.
constexpr int kFaintestLineAlpha = 16;

void DropTint(QImage& frame) {
  for (int y = 0; y < frame.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 0; x < frame.width(); ++x)
      if (qAlpha(row[x]) < kFaintestLineAlpha) row[x] = 0;
  }
}

}  // namespace

PlainFrameStyle::PlainFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void PlainFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The style draws the frame onto a clear layer, so that its lines keep the
  // style's place and shape and only the tint is taken out.
  const qreal ratio = painter->device()->devicePixelRatioF();
  QImage frame((QSizeF(option->rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  frame.fill(Qt::transparent);
  QPainter layer(&frame);
  layer.translate(-option->rect.topLeft());
  QProxyStyle::drawPrimitive(element, option, &layer, widget);
  layer.end();
  DropTint(frame);
  painter->drawImage(option->rect.topLeft(), frame);
}

}  // namespace qv
