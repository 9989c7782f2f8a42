#include "app/qt_output_controls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace qv {

namespace {

void SetSelected(QRadioButton& option, bool selected) {
  if (selected) {
    option.click();
    return;
  }
  // An exclusive option cannot be cleared directly; leaving both clear is a
  // state that only code makes.
  option.setAutoExclusive(false);
  option.setChecked(false);
  option.setAutoExclusive(true);
}

}  // namespace

bool QtOutputControls::option1Selected() const {
  return option1_.isChecked();
}

bool QtOutputControls::option2Selected() const {
  return option2_.isChecked();
}

void QtOutputControls::setOption1Selected(bool selected) {
  SetSelected(option1_, selected);
}

void QtOutputControls::setOption2Selected(bool selected) {
  SetSelected(option2_, selected);
}

std::string QtOutputControls::folderText() const {
  return folder_.text().toStdString();
}

void QtOutputControls::setFolderText(const std::string& text) {
  folder_.setText(QString::fromStdString(text));
}

bool QtOutputControls::folderFrameEnabled() const {
  return folderFrame_.isEnabled();
}

void QtOutputControls::setFolderFrameEnabled(bool enabled) {
  folderFrame_.setEnabled(enabled);
}

}  // namespace qv
