#include "output/output_location.h"

#include "common/text.h"
#include "platform/controls.h"
#include "platform/settings_store.h"

namespace qv {

namespace {
void StoreOutputChoice(SettingsStore& settings, OutputControls& output) {
  settings.save("Option1", BooleanText(output.option1Selected()));
  settings.save("Option2", BooleanText(output.option2Selected()));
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

}  // namespace qv
