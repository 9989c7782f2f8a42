/*
 * Runs the conversion over the list. start guards against re-entry and checks the list and the
 * output folder. convertAll shows the busy pointer, deploys the tools and converts each position.
 * finish removes the tools, resets the pointer and bar, and shows the tally. One GuardedProcedure
 * carries every step, so a failed step is reported and the next still runs. convertFile reads the
 * source, updates the bar, runs the first tool, picks the output path, runs the second tool and
 * records the outcome in the RunAccount.
 */
#include "convert/batch_run.h"

#include "common/error_report.h"
#include "common/file_routines.h"
#include "convert/conversion_names.h"
#include "convert/converter_tools.h"
#include "convert/process_runner.h"
#include "convert/run_account.h"
#include "convert/tool_folder.h"

namespace qv {

namespace {
constexpr int kHiddenWindow = 0;
}

void BatchRun::start() {
  // The flag is set before anything lets the window process events, so a click handled during the
  // run returns here.
  if (isConverting_) return;  // line 100
  isConverting_ = true;       // line 102
  GuardedProcedure procedure(platform_.messages, Form1Tag("PushButton2_Click"));
  outputPath_.clear();
  // If counting the list throws, test returns true and the run goes ahead as if the list held
  // files.
  if (procedure.test(104, [&] { return controls_.list.count() > 0; })) {
    const bool outputFolderOk = procedure.test(106, [&] {
      const bool isFolder = IsFolder(platform_.files, controls_.output.folderText());
      const bool besideSource = controls_.output.option2Selected();
      return isFolder || besideSource;
    });
    if (outputFolderOk) {
      convertAll(procedure);
    } else {
      procedure.step(188, [&] {
        platform_.messages.showInfo("Folder does not exist. Please select another folder.");
      });
    }
  } else {
    procedure.step(190, [&] { platform_.messages.showInfo("No files added."); });
  }
  isConverting_ = false;  // line 192
}

void BatchRun::convertAll(GuardedProcedure& procedure) {
  procedure.step(108, [&] { controls_.pointer.setWindowPointer(pointer::kBusy); });
  DeployConverterTools(platform_, procedure);
  int last = 0;
  // The count is taken once, so positions beyond items removed during the run are skipped by
  // convertFile. If this step fails, last stays 0 and no file is converted.
  procedure.step(122, [&] { last = controls_.list.count(); });
  RunAccount account;
  for (int position = 1; position <= last; ++position) convertFile(procedure, position, account);
  finish(procedure, account);
}

void BatchRun::convertFile(GuardedProcedure& procedure, int position, RunAccount& account) {
  ListControl& list = controls_.list;
  ProgressBarControl& bar = controls_.progressBar;
  const PathStyle style = platform_.files.pathStyle();
  // Items removed meanwhile: a position that no longer exists is skipped.
  if (position > list.count()) return;
  std::string source;
  procedure.step(124, [&] { source = list.text(position); });
  // The percentage uses the current count, so position 2 of 4 gives 50.
  procedure.step(126, [&] { bar.setValue(static_cast<double>(position) / list.count() * 100); });
  procedure.step(128, [&] { bar.setText("Processing: " + FileNameOf(source, style)); });
  procedure.step(130, [&] { platform_.events.processPendingEvents(); });
  procedure.step(132, [&] { controls_.pointer.setWindowPointer(pointer::kBusy); });
  std::string stem;
  procedure.step(134, [&] { stem = StemOf(source, style); });
  // StemOf keeps the dot, so "a.b.pdf" gives "a.b.doc" and "a.b.epub". A name without a dot gives
  // plain "doc" and "epub".
  const std::string intermediateName = stem + "doc";  // line 148
  const std::string outputName = stem + "epub";       // line 150

  // Captures the bar's current text and rounded value at each call, so the runner can creep from
  // there and restore the text afterwards. The result is -1 when the step itself failed.
  const auto runTool = [&](int line, const std::string& commandLine) {
    int exitCode = -1;
    procedure.step(line, [&] {
      const RunnerBar runnerBar{&bar, bar.text(), static_cast<int>(RoundHalfToEven(bar.value())),
                                list.count()};
      exitCode = RunAndWait(platform_, commandLine, kHiddenWindow, runnerBar);
    });
    return exitCode;
  };

  // A tool whose command could not be built (a planted file, no private
  // folder) is not run.
  std::string firstCommand;
  const bool firstReady = procedure.step(152, [&] {
    firstCommand =
        PdfToDocCommandLine(ToolPathToUse(platform_, kPdfToDocTool), source, intermediateName);
  });
  const int firstExit = firstReady ? runTool(156, firstCommand) : -1;

  // With neither option selected, outputPath_ keeps the previous file's path, which is empty for
  // the first file because start clears it.
  if (procedure.test(158, [&] { return controls_.output.option1Selected(); })) {
    procedure.step(
        160, [&] { outputPath_ = OutputPathIn(controls_.output.folderText(), outputName, style); });
  } else if (procedure.test(162, [&] { return controls_.output.option2Selected(); })) {
    procedure.step(164,
                   [&] { outputPath_ = OutputPathIn(FolderOf(source, style), outputName, style); });
  }

  bool converted = false;
  std::string secondCommand;
  if (firstExit == 0 && procedure.step(166, [&] {
        secondCommand = DocToEpubCommandLine(ToolPathToUse(platform_, kDocToEpubTool),
                                             intermediateName, outputPath_);
      })) {
    // The output's modification time is compared before and after the second tool. An old file the
    // tool didn't rewrite, or a missing output, doesn't count as converted.
    const auto before = platform_.files.modifiedAt(outputPath_);
    const int secondExit = runTool(170, secondCommand);
    const auto after = platform_.files.modifiedAt(outputPath_);
    converted = secondExit == 0 && after && after != before;
  }
  // Each position reached is recorded, converted or not, under its file name alone; skipped
  // positions are not recorded.
  account.add(FileNameOf(source, style), converted);
}

void BatchRun::finish(GuardedProcedure& procedure, const RunAccount& account) {
  RemoveConverterTools(platform_, procedure);
  procedure.step(180, [&] { controls_.pointer.setWindowPointer(pointer::kDefault); });
  procedure.step(182, [&] { controls_.progressBar.setValue(0); });
  procedure.step(184, [&] { controls_.progressBar.setText("Progress Bar"); });
  procedure.step(186, [&] { platform_.messages.showInfo(account.doneMessage()); });
}

}  // namespace qv
