// The "Save Option" frames as drawn: one white inside their lines, around and
// behind the option buttons, the folder row and the caption. ctest runs this
// at the normal scale and at twice it.
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QImage>

#include "app/form1.h"
#include "platform/fakes/fake_platform.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

// A frame's lines, and the rounding of their corners, are darker than this on
// white (opaque by 16/255 or more); a tint or a line's faint inner shadow is
// lighter.
constexpr int kLineGrey = 240;
constexpr int kTextGrey = 128;

bool IsLine(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < kLineGrey;
}

// The area inside the frame's lines, found by walking in from each edge
// through the middle of the frame.
QRect InsideLines(const QImage& image) {
  const int middleX = image.width() / 2;
  const int middleY = image.height() / 2;
  int top = 0, bottom = image.height() - 1, left = 0, right = image.width() - 1;
  while (top < bottom && !IsLine(image, middleX, top)) ++top;
  while (bottom > top && !IsLine(image, middleX, bottom)) --bottom;
  while (left < right && !IsLine(image, left, middleY)) ++left;
  while (right > left && !IsLine(image, right, middleY)) --right;
  // A line may be more than one pixel wide (at larger scales).
  while (IsLine(image, middleX, top + 1)) ++top;
  while (IsLine(image, middleX, bottom - 1)) --bottom;
  while (IsLine(image, left + 1, middleY)) ++left;
  while (IsLine(image, right - 1, middleY)) --right;
  return QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1));
}

// The caption row: above the top line, from the caption's end to the right.
QRect BesideTheCaption(const QImage& image, const QRect& inside) {
  const int rows = inside.top() - 1;
  int captionEnd = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < inside.right(); ++x)
      if (qGray(image.pixel(x, y)) < kTextGrey) captionEnd = std::max(captionEnd, x);
  if (captionEnd == 0) return {};
  const int antialiasing = 3;
  return QRect(QPoint(captionEnd + antialiasing, 0), QPoint(inside.right(), rows - 1));
}

struct Blemish {
  int count = 0;
  QPoint first;
  QColor colour;
};

// Pixels of the frame's own surface that are tinted: lighter than a line but
// not white, inside its lines and beside its caption, outside the controls it
// holds.
Blemish OffWhitePixels(QGroupBox& frame) {
  const QImage image = frame.grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const QRect inside = InsideLines(image);
  std::vector<QRect> controls;
  for (const QWidget* control : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    controls.emplace_back(control->geometry().topLeft() * ratio,
                          control->geometry().size() * ratio);
  Blemish blemish;
  for (const QRect& area : {inside, BesideTheCaption(image, inside)}) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QPoint at(x, y);
        if (std::any_of(controls.begin(), controls.end(),
                        [&](const QRect& control) { return control.contains(at); }))
          continue;
        const QRgb pixel = image.pixel(at);
        if (pixel == QColor(Qt::white).rgb() || qGray(pixel) < kLineGrey) continue;
        if (blemish.count++ == 0) {
          blemish.first = at;
          blemish.colour = image.pixelColor(at);
        }
      }
    }
  }
  return blemish;
}

TEST(Form1Frames, TheSaveOptionFramesAreOneWhiteInside) {
  EnsureApplication();
  FakePlatform fake{PathStyle::Posix};
  Platform platform = fake.platform();
  Form1 form{platform};
  form.show();
  for (QGroupBox* frame : {form.Frame3, form.Frame4}) {
    const Blemish blemish = OffWhitePixels(*frame);
    EXPECT_EQ(blemish.count, 0) << (frame == form.Frame3 ? "Frame3" : "Frame4") << ", first at "
                                << blemish.first.x() << "," << blemish.first.y() << ": "
                                << blemish.colour.name().toStdString() << " at scale "
                                << frame->devicePixelRatio();
  }
}

}  // namespace
}  // namespace qv
