#include "app/qt_progress_bar_control.h"

#include <algorithm>
#include <cmath>

namespace qv {

void CaptionedProgressBar::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

QtProgressBarControl::QtProgressBarControl(CaptionedProgressBar& bar) : bar_(bar) {
  bar_.setRange(0, 100);
  bar_.setTextVisible(true);
  bar_.setAlignment(Qt::AlignCenter);
  // A bar below its minimum shows no text at all.
  bar_.setValue(0);
}

void QtProgressBarControl::setValue(double value) {
  value_ = value;
  const double shown = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 100.0);
  bar_.setValue(static_cast<int>(std::lround(shown)));
}

void QtProgressBarControl::setText(const std::string& text) {
  text_ = text;
  bar_.setCaption(QString::fromStdString(text));
}

}  // namespace qv
