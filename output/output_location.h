#pragma once
// Where converted files go: "Save results to this folder:" (Option1) with the
// folder box (Text1) and its "..." button, or "Save results in folder of
// original file" (Option2). Every change is stored at once; the batch run
// reads the controls themselves, afresh for each file.
#include "platform/platform.h"

namespace qv {

// Either option clicked (or selected from code): stores "Option1" and
// "Option2" as "True"/"False" and enables the folder frame exactly when
// Option1 is selected.
void SaveOutputChoice(SettingsStore& settings, OutputControls& output);

// The folder box changed: stores its text under "Output Folder" as it is,
// with no test.
void SaveOutputFolderText(SettingsStore& settings, const OutputControls& output);

// "...": opens the folder picker at the "LastFolderDot" setting; unless
// cancelled, stores the choice there and puts it into the folder box with one
// trailing separator (which stores it under "Output Folder" too). Failures
// show the standard error report tagged Form1.PushButton7_Click.
void ChooseOutputFolder(const Platform& platform, OutputControls& output);

}  // namespace qv
