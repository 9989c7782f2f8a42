#pragma once
// "Start Converting": converts every file of the list, in list order, into an
// EPUB by running the two converter tools one after the other, while the bar
// shows which file is being processed. Each step carries the line number that
// the standard error report (tag Form1.PushButton2_Click) quotes; a failed
// step is reported and the run goes on.
//
// Runs on the window's thread and lets it process events, so any handler can
// run meanwhile; a second click during a run does nothing. The list is only
// read, and the output choice is read afresh for every file.
//
// A file counts as converted when both tools exited with 0 and its EPUB was
// written by the second one; the second tool runs only after the first exited
// with 0, so an old intermediate document is never made into an EPUB.
#include "platform/platform.h"

namespace qv {

class GuardedProcedure;
class RunAccount;

class BatchRun {
 public:
  BatchRun(Platform& platform, WindowControls& controls)
      : platform_(platform), controls_(controls) {}

  // PushButton2_Click.
  void start();
  bool isConverting() const { return isConverting_; }

 private:
  void convertAll(GuardedProcedure& procedure);
  void convertFile(GuardedProcedure& procedure, int position, RunAccount& account);
  void finish(GuardedProcedure& procedure, const RunAccount& account);

  Platform& platform_;
  WindowControls& controls_;
  bool isConverting_ = false;
  // Kept from one file to the next: with neither output option selected the
  // previous file's output path is used again.
  std::string outputPath_;
};

}  // namespace qv
