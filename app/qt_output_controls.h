#pragma once
// The output choice over its widgets. Selecting an option from code clicks
// it, so its click handler runs as for the user's click.
#include "platform/controls.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace qv {

class QtOutputControls : public OutputControls {
 public:
  QtOutputControls(QRadioButton& option1, QRadioButton& option2, QLineEdit& folder,
                   QGroupBox& folderFrame)
      : option1_(option1), option2_(option2), folder_(folder), folderFrame_(folderFrame) {}
  bool option1Selected() const override;
  bool option2Selected() const override;
  void setOption1Selected(bool selected) override;
  void setOption2Selected(bool selected) override;
  std::string folderText() const override;
  void setFolderText(const std::string& text) override;
  bool folderFrameEnabled() const override;
  void setFolderFrameEnabled(bool enabled) override;

 private:
  QRadioButton& option1_;
  QRadioButton& option2_;
  QLineEdit& folder_;
  QGroupBox& folderFrame_;
};

}  // namespace qv
