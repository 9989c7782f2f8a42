#pragma once
// RunAndWait: starts one command line and returns only when its process has
// ended, letting the window process its events every 100 ms meanwhile. With a
// progress bar it shows that the program is still busy: from the 50th poll on
// the bar text gains ", Please wait.. " and a counter, and every 150 polls
// after that the bar value creeps towards the share of the current file.
#include <optional>
#include <string>

namespace qv {

struct Platform;
class ProgressBarControl;

// What the caller's bar showed when it made the call; the call never changes
// these (it restores the text at the end and leaves the value where the
// creeping put it).
struct RunnerBar {
  ProgressBarControl* bar = nullptr;  // none: no bar property is touched
  std::string text;
  int value = 0;
  int fileCount = 0;  // sets the creeping step; 0 (an emptied list) creeps never
};

// The value of a failed start: this base plus the platform's error number.
inline constexpr int kStartFailureBase = -2147221504;

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfToEven(double value);

// The creeping rule: the bar value at a poll counter of 50 + 150k.
double CreepingValue(int pollCounter, int barValue, int fileCount);

// The window style (0 hidden ... 6 minimized without focus) goes to the
// platform's start; none, or one outside 0..6, becomes 6. Returns the
// process's exit code, or kStartFailureBase plus the error number when it
// could not be started (then nothing else is done). There is no time-out. A
// failure while updating the bar does not end the wait: the first one is
// thrown once the process has ended, for the caller to report.
int RunAndWait(Platform& platform, const std::string& commandLine, std::optional<int> windowStyle,
               const RunnerBar& bar);

}  // namespace qv
