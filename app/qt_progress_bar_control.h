#pragma once
// The progress bar over a QProgressBar (0 to 100) that shows a text of its
// own. Values beyond the range are kept and read back as given; the bar
// draws them at its nearest end.
#include "platform/controls.h"

class QProgressBar;

namespace qv {

class QtProgressBarControl : public ProgressBarControl {
 public:
  explicit QtProgressBarControl(QProgressBar& bar);
  double value() const override { return value_; }
  void setValue(double value) override;
  std::string text() const override { return text_; }
  void setText(const std::string& text) override;

 private:
  QProgressBar& bar_;
  double value_ = 0;
  std::string text_;
};

}  // namespace qv
