/*
 * Starts a tool process and polls it every 100 ms until it ends, keeping the window responsive.
 * When a bar is given, it also shows how long the wait has lasted and creeps the bar forward. A
 * bar failure is held until the process has ended and been released, then rethrown, so it doesn't
 * cut the wait short. The result is the exit code, or kStartFailureBase plus the start error.
 */
#include "convert/process_runner.h"

#include <cmath>
#include <exception>

#include "platform/platform.h"

namespace qv {

namespace {

constexpr int kPollMilliseconds = 100;
constexpr int kPollsBeforeWaitingText = 50;
constexpr int kPollsPerCreep = 150;
constexpr int kDefaultWindowStyle = 6;

std::string WaitingText(const std::string& barText, int pollCounter) {
  // At poll 50 the text ends "Please wait.. 0", and at poll 53 it ends "Please wait.. 3". An empty
  // bar text gets no leading comma.
  return barText + (barText.empty() ? "" : ", ") + "Please wait.. " +
         std::to_string(pollCounter - kPollsBeforeWaitingText);
}

// One poll's bar update, counted from the 50th poll on.
void ShowStillBusy(Platform& platform, const RunnerBar& bar, int pollCounter) {
  platform.events.processPendingEvents();
  bar.bar->setText(WaitingText(bar.text, pollCounter));
  // The bar moves at polls 50, 200, 350 and so on.
  const bool creeps = (pollCounter - kPollsBeforeWaitingText) % kPollsPerCreep == 0;
  if (creeps && bar.fileCount > 0)
    bar.bar->setValue(CreepingValue(pollCounter, bar.value, bar.fileCount));
  platform.events.processPendingEvents();
}

int SettledWindowStyle(std::optional<int> windowStyle) {
  // A missing style, or one outside 0 to 6, falls back to 6.
  if (!windowStyle || *windowStyle < 0 || *windowStyle > 6) return kDefaultWindowStyle;
  return *windowStyle;
}

}  // namespace

double RoundHalfToEven(double value) {
  // remainder() rounds the quotient to the nearest whole number, ties to even,
  // whatever the floating-point rounding mode is.
  return value - std::remainder(value, 1.0);
}

// For 4 files and a value of 50: the share is 25, the step is 2 (2.5 rounded to even), and the cap
// is round(25 + 50 - 2) = 73. At poll 200, x = 150 / 150 * 2 + 50 = 52, and the result never
// exceeds 73.
double CreepingValue(int pollCounter, int barValue, int fileCount) {
  const double share = 100.0 / fileCount;
  const double step = RoundHalfToEven(share / 10.0);
  const double cap = RoundHalfToEven(share + barValue - step);
  const double x =
      static_cast<double>(pollCounter - kPollsBeforeWaitingText) / kPollsPerCreep * step + barValue;
  return x < cap ? x : cap;
}

int RunAndWait(Platform& platform, const std::string& commandLine, std::optional<int> windowStyle,
               const RunnerBar& bar) {
  const ProcessStart started =
      platform.processes.start(commandLine, SettledWindowStyle(windowStyle));
  if (started.error != 0) return kStartFailureBase + started.error;

  int pollCounter = 0;
  std::exception_ptr barFailure;
  ProcessStatus status;
  do {
    // The status is read at the top of each pass, and the loop ends after the first pass whose
    // read finds the process stopped.
    status = platform.processes.status(started.processId);
    platform.events.processPendingEvents();
    platform.clock.sleepMilliseconds(kPollMilliseconds);
    if (bar.bar) {
      platform.events.processPendingEvents();
      ++pollCounter;
      if (pollCounter >= kPollsBeforeWaitingText) {
        try {
          ShowStillBusy(platform, bar, pollCounter);
        } catch (...) {
          if (!barFailure) barFailure = std::current_exception();
        }
      }
      platform.events.processPendingEvents();
    }
    platform.events.processPendingEvents();
  } while (status.running);
  platform.processes.release(started.processId);

  if (barFailure) std::rethrow_exception(barFailure);
  // Restores the captured text, or the idle caption when that text was empty.
  if (bar.bar) bar.bar->setText(bar.text.empty() ? "Progress Bar" : bar.text);
  return status.exitCode;
}

}  // namespace qv
