#include "app/app_title.h"

#include "common/text.h"
#include "platform/message_boxes.h"

namespace qv {

std::string ApplicationTitleFor(const std::string& productName) {
  std::string title = productName;
  do {
    const size_t lastSpace = title.rfind(' ');
    if (lastSpace == std::string::npos) break;
    title.resize(lastSpace);
  } while (CharacterCount(title) > kMaxTitleCharacters);
  if (CharacterCount(title) > kMaxTitleCharacters)
    title = FromCodePoints(ToCodePoints(title).substr(0, kMaxTitleCharacters));
  return title;
}

void SetAppTitle(MessageBoxes& messages) {
  messages.setApplicationTitle(ApplicationTitleFor(kProductName));
}

}  // namespace qv
