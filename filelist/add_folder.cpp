/*
 * Handles the folder button: it remembers the choice, shows the busy pointer, fills a one-entry
 * queue with every folder below the choice, then lists the PDF files of each queued folder and
 * appends those that pass the checks. Every action is a numbered GuardedProcedure step, so a
 * failure is reported and the next step still runs.
 */
#include "filelist/add_folder.h"

#include "common/error_report.h"
#include "common/paths.h"
#include "filelist/file_listing.h"
#include "filelist/folder_scan.h"

namespace qv {

namespace {
constexpr char kPickerTitle[] = "Please select folder:";
// Compared as a whole value (34), so a hidden archived file that is also read-only has another
// value and is appended.
constexpr int kHiddenArchivedFile = attribute::kHidden | attribute::kArchive;
}  // namespace

void AddAllPdfFilesInFolder(const Platform& platform, const WindowControls& controls) {
  GuardedProcedure proc(platform.messages, Form1Tag("PushButton3_Click"));
  const FileSystem& fs = platform.files;
  const PathStyle style = fs.pathStyle();
  const std::string separator = SeparatorText(style);
  const std::string extension = "pdf";
  proc.step(104, [&] { platform.settings.save("Extension", extension); });

  std::string chosen;
  proc.step(106, [&] {
    chosen = platform.folderPicker.browse(kPickerTitle, platform.settings.get("LastFolder", ""));
  });
  // An empty choice ends the click before the pointer is changed, so there is no pointer to reset.
  if (chosen.empty()) return;
  proc.step(334, [&] { platform.settings.save("LastFolder", chosen); });

  proc.step(114, [&] { controls.pointer.setWindowPointer(pointer::kBusy); });
  FolderQueue queue{chosen + separator};
  proc.step(118, [&] { GetSubDirectories2016(platform, queue, true); });
  for (std::string folder : queue) {
    // Queue entries end in a separator; it is dropped here because the path below is rebuilt with
    // one.
    folder.pop_back();
    std::vector<std::string> names;
    proc.step(124, [&] { names = ListFiles(fs, folder, "*." + extension); });
    for (const std::string& name : names) {
      if (name.starts_with("~")) continue;
      const std::string path = folder + separator + name;
      // A file that went away after the listing, or no longer opens, fails this test and is
      // skipped.
      if (proc.test(134, [&] {
            return IsExistingFile(fs, path) && fs.attributes(path) != kHiddenArchivedFile;
          }))
        proc.step(134, [&] { controls.list.append(CleanBackslashes(path, style)); });
    }
  }
  proc.step(138, [&] { controls.pointer.setWindowPointer(pointer::kDefault); });
}

}  // namespace qv
