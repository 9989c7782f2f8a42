#pragma once
// The breadth-first scan of a folder tree, used by "Add All PDF File(s) In
// Folder" and by the drop handler for dropped folders.
#include <string>
#include <vector>

namespace qv {

struct Platform;

// Folder paths, each ending in the file system's separator. A start folder is
// the chosen folder's path followed by a separator, so a root enters as two
// separators ("C:\\", "//"); CleanBackslashes tidies the paths built from it.
using FolderQueue = std::vector<std::string>;

// Extends the queue in place with the folders below its folders, breadth
// first: all folders one level down in the order of their parents (and, for
// one parent, in the order the file system lists them), then the next level,
// and so on; with recurse false, only one level. Folders that cannot be read
// (permission denied, path not found) are removed from the queue without a
// message. Skipped with everything below them:
//  - below a root, a folder whose attributes are exactly 22 or 1046 (system
//    and hidden, possibly a reparse point); a start folder of that kind stays
//    in the queue but its subfolders are not listed;
//  - subfolders named ".", "..", with 260 characters or more, or with
//    characters that HasUnsafeChars rejects;
//  - folders whose path has 260 characters or more (not listed);
//  - a symbolic link (reparse point) that leads to its own parent folder or
//    to a folder above it, so that a link loop ends; other links are followed.
// Lets the window process its pending events before each folder it examines,
// each subfolder it lists and each folder it appends. Other failures show the
// standard error report tagged AddFolder.GetSubDirectories2016, and the scan
// goes on.
void GetSubDirectories2016(const Platform& platform, FolderQueue& folders, bool recurse);

// True when the name holds a character that a listing could not show
// faithfully: a control code (below 32, or from 127 to 159), "?", or bytes
// that are not UTF-8. An empty name is safe.
bool HasUnsafeChars(const std::string& name);

}  // namespace qv
