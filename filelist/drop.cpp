#include "filelist/drop.h"

#include "common/file_routines.h"
#include "common/paths.h"
#include "common/text.h"
#include "filelist/file_listing.h"
#include "filelist/folder_scan.h"

namespace qv {

namespace {

constexpr int kHiddenArchivedFile = attribute::kHidden | attribute::kArchive;

// A path dropped on the list is a folder when a listing of exactly that path
// finds it and its attributes say so; a path whose attributes cannot be read
// is taken as a file.
bool IsDroppedFolder(const FileSystem& fs, const std::string& path) {
  return fs.hasDirectoryEntry(path) && IsFolder(fs, path);
}

// Attributes that cannot be read (the file went away meanwhile, say) do not
// keep a document off the list.
bool IsHiddenArchivedFile(const FileSystem& fs, const std::string& path) {
  try {
    return fs.attributes(path) == kHiddenArchivedFile;
  } catch (const std::exception&) {
    return false;
  }
}

void AppendDocumentsBelow(const Platform& platform, ListControl& list, const std::string& folder) {
  const FileSystem& fs = platform.files;
  const std::string separator = SeparatorText(fs.pathStyle());
  FolderQueue queue{folder + separator};
  GetSubDirectories2016(platform, queue, true);
  for (std::string entry : queue) {
    entry.pop_back();
    for (const std::string& name : ListFiles(fs, entry, "*.*")) {
      if (name.starts_with("~") || !IsDroppedDocumentName(name)) continue;
      const std::string path = entry + separator + name;
      if (IsExistingFile(fs, path) && !IsHiddenArchivedFile(fs, path))
        list.append(CleanBackslashes(path, fs.pathStyle()));
    }
  }
}

}  // namespace

int DragOverEffect(const DragData& data, int proposedEffect) {
  return data.offersFileList ? proposedEffect : kDropEffectNone;
}

bool IsDroppedDocumentName(const std::string& name) {
  const std::string extension = ToLower(name.substr(name.rfind('.') + 1));
  return extension == "doc" || extension == "docx";
}

void DropOnList(const Platform& platform, ListControl& list, const DragData& data) {
  if (!data.offersFileList) return;
  for (const std::string& path : data.paths) {
    if (IsDroppedFolder(platform.files, path))
      AppendDocumentsBelow(platform, list, path);
    else
      list.append(path);
  }
}

}  // namespace qv
