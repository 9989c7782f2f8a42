#pragma once
// Form_Load: the start-up sequence that runs before the window shows. Every
// step is guarded by the standard error report ("Form1.Form_Load" and the
// step's line); a failed step leaves what it would have set as laid out.
#include <functional>

#include "app/startup_window.h"
#include "platform/platform.h"

namespace qv {

inline constexpr char kListColumnHeader[] = " PDF File(s)";
inline constexpr int kListColumnTwips = 7000;
inline constexpr char kHandPointerFile[] = "HAND-M.CUR";

// scanSampleFiles records the Samples folder while no record is stored; a
// build without sample files passes an empty function.
void Form_Load(Platform& platform, WindowControls& controls, StartupWindow& window,
               const std::function<void()>& scanSampleFiles);

}  // namespace qv
