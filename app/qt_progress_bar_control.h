#pragma once
// The progress bar over a QProgressBar (0 to 100) that shows a text of its
// own. Values beyond the range are kept and read back as given; the bar
// draws them at its nearest end.
#include <QProgressBar>

#include "platform/controls.h"

namespace qv {

// A progress bar that shows the text it is given, as it is: QProgressBar's
// own text reads "%p", "%v" and "%m" as placeholders.
class CaptionedProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;
  QString text() const override { return caption_; }
  void setCaption(const QString& caption);

 private:
  QString caption_;
};

class QtProgressBarControl : public ProgressBarControl {
 public:
  explicit QtProgressBarControl(CaptionedProgressBar& bar);
  double value() const override { return value_; }
  void setValue(double value) override;
  std::string text() const override { return text_; }
  void setText(const std::string& text) override;

 private:
  CaptionedProgressBar& bar_;
  double value_ = 0;
  std::string text_;
};

}  // namespace qv
