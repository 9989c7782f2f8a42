/*
 * Saves the output-location controls to the settings store as they change, and runs the folder
 * picker for the "..." button. Both option handlers share one routine, and each action of the
 * picker runs as a numbered step of one guarded procedure.
 */
#include "output/output_location.h"

#include "common/error_report.h"
#include "common/text.h"

namespace qv {

namespace {
void StoreOutputChoice(SettingsStore& settings, OutputControls& output) {
  settings.save("Option1", BooleanText(output.option1Selected()));
  settings.save("Option2", BooleanText(output.option2Selected()));
  // The frame follows option 1 on either click, so selecting option 2 disables it.
  output.setFolderFrameEnabled(output.option1Selected());
}
}  // namespace

void Option1_Click(SettingsStore& settings, OutputControls& output) {
  StoreOutputChoice(settings, output);
}

void Option2_Click(SettingsStore& settings, OutputControls& output) {
  StoreOutputChoice(settings, output);
}

void Text1_Change(SettingsStore& settings, const OutputControls& output) {
  settings.save("Output Folder", output.folderText());
}

void ChooseOutputFolder(const Platform& platform, OutputControls& output) {
  GuardedProcedure proc(platform.messages, Form1Tag("PushButton7_Click"));
  std::string chosen;
  proc.step(100, [&] {
    chosen = platform.folderPicker.browse("Please select folder:",
                                          platform.settings.get("LastFolderDot", ""));
  });
  if (chosen.empty()) return;
  proc.step(104, [&] { platform.settings.save("LastFolderDot", chosen); });
  const char separator = Separator(platform.files.pathStyle());
  if (chosen.back() != separator)
    proc.step(106, [&] { output.setFolderText(chosen + separator); });
  else
    proc.step(108, [&] { output.setFolderText(chosen); });
}

}  // namespace qv
