#pragma once
// "Help": the hint about the User Account Control settings.
namespace qv {

class MessageBoxes;

inline constexpr char kUserAccountControlHint[] =
    "This software requires that you reduce your User Account Control settings. Please go to "
    "'Start' > 'Change User Account Control settings' > 'Never notify' > 'OK'.";

// PushButton4_Click, under the standard error report (line 100).
void ShowHelp(MessageBoxes& messages);

}  // namespace qv
