#include "app/help.h"

#include "common/error_report.h"
#include "platform/message_boxes.h"

namespace qv {

void ShowHelp(MessageBoxes& messages) {
  GuardedProcedure proc(messages, Form1Tag("PushButton4_Click"));
  proc.step(100, [&] { messages.showInfo(kUserAccountControlHint); });
}

}  // namespace qv
