#pragma once
// The output choice's handlers: they store what the controls show. None has
// an error report of its own; a failed write reaches the caller.
namespace qv {

class OutputControls;
class SettingsStore;

// Both option clicks store the two states ("Option1", "Option2") and enable
// the folder frame exactly when "Save results to this folder:" is selected.
void Option1_Click(SettingsStore& settings, OutputControls& output);
void Option2_Click(SettingsStore& settings, OutputControls& output);

// Every change of the folder box stores its text under "Output Folder".
void Text1_Change(SettingsStore& settings, const OutputControls& output);

}  // namespace qv
