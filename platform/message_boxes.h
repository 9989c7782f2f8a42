#pragma once
// Message boxes. Every informational message carries the application title as
// its caption; the standard error report has a caption of its own.
#include <string>

namespace qv {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning };
enum class MessageAnswer { Ok, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows one modal box and waits until it is closed.
  virtual MessageAnswer show(const std::string& text, const std::string& caption,
                             MessageButtons buttons, MessageIcon icon) = 0;

  void setApplicationTitle(const std::string& title) { applicationTitle_ = title; }
  const std::string& applicationTitle() const { return applicationTitle_; }

  // OK only, no icon, the application title as caption.
  void showInfo(const std::string& text) {
    show(text, applicationTitle_, MessageButtons::Ok, MessageIcon::None);
  }
  // Yes and No, no icon, the application title as caption.
  bool askYesNo(const std::string& text) {
    return show(text, applicationTitle_, MessageButtons::YesNo, MessageIcon::None) ==
           MessageAnswer::Yes;
  }
  // "Application Error", OK only, the warning icon.
  void showError(const std::string& text) {
    show(text, "Application Error", MessageButtons::Ok, MessageIcon::Warning);
  }

 private:
  std::string applicationTitle_;
};

}  // namespace qv
