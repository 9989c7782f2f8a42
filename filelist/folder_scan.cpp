#include "filelist/folder_scan.h"

#include <algorithm>

#include "common/error_report.h"
#include "common/file_routines.h"
#include "common/runtime_error.h"
#include "common/text.h"
#include "platform/platform.h"

namespace qv {

namespace {

constexpr size_t kLengthLimit = 260;
constexpr int kSystemFolder = attribute::kDirectory | attribute::kSystem | attribute::kHidden;
constexpr int kSystemLinkedFolder = kSystemFolder | attribute::kReparsePoint;

// Whole values, not bits: a folder that is also read-only or archived is
// scanned.
bool IsSystemFolder(int attributes) {
  return attributes == kSystemFolder || attributes == kSystemLinkedFolder;
}

bool IsSkippedName(const std::string& name) {
  return CharacterCount(name) >= kLengthLimit || HasUnsafeChars(name) || name == "." ||
         name == "..";
}

bool MeansUnreadable(const RuntimeError& failure) {
  return failure.number() == error_number::kPermissionDenied ||
         failure.number() == error_number::kPathNotFound;
}

// One call of GetSubDirectories2016 with all its recursions.
class FolderScan {
 public:
  explicit FolderScan(const Platform& platform)
      : fs_(platform.files),
        events_(platform.events),
        report_(platform.messages, AddFolderTag("GetSubDirectories2016")),
        separator_(Separator(platform.files.pathStyle())) {}

  void extend(FolderQueue& folders, bool recurse) {
    FolderQueue found;
    size_t i = 0;
    while (i < folders.size()) {
      const std::string folder = folders[i];
      if (IsFolder(fs_, folder) && CharacterCount(folder) < kLengthLimit) {
        events_.processPendingEvents();
        if (!listSubFolders(folder, found)) {
          folders.erase(std::find(folders.begin(), folders.end(), folder));
          continue;  // the entry that followed is now at i
        }
      }
      ++i;
    }
    if (recurse && !found.empty()) extend(found, true);
    for (std::string& folder : found) {
      if (!IsFolder(fs_, folder)) continue;
      events_.processPendingEvents();
      if (report_.test(158, [&] {
            return fs_.isRootFolder(folder) || !IsSystemFolder(fs_.attributes(folder));
          }))
        folders.push_back(std::move(folder));
    }
  }

 private:
  // Adds the folder's subfolders to found; false when the folder cannot be
  // read. Any other failure ends the listing, silently, keeping what it found.
  bool listSubFolders(const std::string& folder, FolderQueue& found) {
    try {
      if (!fs_.isRootFolder(folder) && IsSystemFolder(fs_.attributes(folder))) return true;
      for (const std::string& name : fs_.subFolderNames(folder)) {
        events_.processPendingEvents();
        if (IsSkippedName(name)) continue;
        if (!isLinkBackUp(folder + name, folder)) found.push_back(folder + name + separator_);
      }
    } catch (const RuntimeError& failure) {
      return !MeansUnreadable(failure);
    } catch (const std::exception&) {
    }
    return true;
  }

  // True for a symbolic link that leads to its own parent or to a folder above
  // it, whose contents would otherwise be listed again and again. A link
  // that cannot be examined is kept: its own examination decides. The link
  // is named without a trailing separator, which would look through it.
  bool isLinkBackUp(const std::string& link, const std::string& parent) const {
    try {
      if ((fs_.attributes(link) & attribute::kReparsePoint) == 0) return false;
      const std::string target = fs_.folderIdentity(link);
      for (std::string above = parent; !above.empty(); above = parentFolder(above)) {
        if (identityOf(above) == target) return true;
      }
    } catch (const std::exception&) {
    }
    return false;
  }

  std::string identityOf(const std::string& folder) const {
    try {
      return fs_.folderIdentity(folder);
    } catch (const std::exception&) {
      return {};
    }
  }

  // "C:\S\" gives "C:\", "/a/b/" gives "/a/", and a root gives "".
  std::string parentFolder(const std::string& folder) const {
    const size_t last = folder.find_last_not_of(separator_);
    const size_t cut = last == std::string::npos ? last : folder.rfind(separator_, last);
    return cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
  }

  const FileSystem& fs_;
  EventPump& events_;
  GuardedProcedure report_;
  char separator_;
};

}  // namespace

void GetSubDirectories2016(const Platform& platform, FolderQueue& folders, bool recurse) {
  FolderScan(platform).extend(folders, recurse);
}

bool HasUnsafeChars(const std::string& name) {
  const std::u32string codes = ToCodePoints(name);
  if (FromCodePoints(codes) != name) return true;
  return std::any_of(codes.begin(), codes.end(), [](char32_t code) {
    return code < 32 || (code >= 127 && code <= 159) || code == U'?';
  });
}

}  // namespace qv
