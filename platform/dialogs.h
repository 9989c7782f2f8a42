#pragma once
// The modal dialogs the window opens: the file-open dialog and the folder
// picker.
#include <string>

namespace qv {

struct FileOpenRequest {
  std::string title;
  std::string filter;  // "PDF Files (*.pdf)|*.pdf|"
  long flags = 0;
  size_t maxResultChars = 30000;
};

class FileOpenDialog {
 public:
  virtual ~FileOpenDialog() = default;
  // The dialog's result in its classic form: "" on cancel; the full path for
  // one file; for several, the folder and then each name after a zero
  // character. A choice that does not fit maxResultChars (folder and names,
  // each followed by a zero character, plus one more) throws RuntimeError 20476.
  virtual std::string showOpen(const FileOpenRequest& request) = 0;
};

class FolderPicker {
 public:
  virtual ~FolderPicker() = default;
  // The chosen folder without a trailing separator (a root keeps it), or ""
  // on cancel. An empty or missing start folder leaves the default selection.
  virtual std::string browse(const std::string& title, const std::string& startFolder) = 0;
};

}  // namespace qv
