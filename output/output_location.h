#pragma once
// Where converted files go: "Save results to this folder:" (Option1) with the
// folder box (Text1) and its "..." button, or "Save results in folder of
// original file" (Option2). Every change is stored at once; the batch run
// reads the controls themselves, afresh for each file. The option and text
// handlers have no error report of their own; a failed write reaches the
// caller.
#include "platform/platform.h"

namespace qv {

// Both option clicks store the two states ("Option1", "Option2") and enable
// the folder frame exactly when "Save results to this folder:" is selected.
void Option1_Click(SettingsStore& settings, OutputControls& output);
void Option2_Click(SettingsStore& settings, OutputControls& output);

// Every change of the folder box stores its text under "Output Folder".
void Text1_Change(SettingsStore& settings, const OutputControls& output);

// "...": opens the folder picker at the "LastFolderDot" setting; unless
// cancelled, stores the choice there and puts it into the folder box with one
// trailing separator (which stores it under "Output Folder" too). Failures
// show the standard error report tagged Form1.PushButton7_Click.
void ChooseOutputFolder(const Platform& platform, OutputControls& output);

}  // namespace qv
