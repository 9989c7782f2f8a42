#pragma once
// The style of the window's frames: the application's style, but a frame
// keeps only its lines. Styles tint a frame's inside (Fusion by about 1%),
// which on a white frame shows as grey bands around the white option buttons
// and the caption row; the frames are one colour, their own background.
#include <QProxyStyle>

namespace qv {

class PlainFrameStyle : public QProxyStyle {
 public:
  // Based on the application's own style.
  PlainFrameStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace qv
