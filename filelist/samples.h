#pragma once
// The example files installed in the Samples folder beside the program.
//
// Start-up records the folder's files once, scrambled, in the "Snapshot"
// setting; "Load Sample/Example Files" appends every recorded file that still
// exists and is not listed yet, then offers to open the Samples folder.
#include <string>

#include "platform/platform.h"

namespace qv {

inline constexpr char kSampleRecordSetting[] = "Snapshot";
inline constexpr char kOpenSampleFolderQuestion[] =
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?";

// The program folder's "Samples" folder, without a trailing separator.
std::string SampleFolder(const Platform& platform);

// Lists the Samples folder and stores the full paths of its files, joined by
// "|" and scrambled, under "Snapshot" (the empty text when it holds none).
void ScanSampleFiles(const Platform& platform);

// True when an item's text equals the path exactly (letter case counts).
bool IsPathInList(const ListControl& list, const std::string& path);

// Appends the recorded samples that exist and are not listed, then asks
// whether to open the Samples folder and opens it on Yes.
void LoadSampleFiles(const Platform& platform, ListControl& list);

// "Load Sample/Example Files" (PushButton6_Click), under the standard error
// report; items appended before a failure stay.
void LoadSampleFilesClicked(const Platform& platform, ListControl& list);

}  // namespace qv
