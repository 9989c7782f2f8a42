/*
 * Maps the FileSystem interface onto POSIX calls: stat and lstat answer existence and attribute
 * questions, opendir and readdir produce listings, and open, write and unlink change files.
 * Failures that callers must tell apart pass through FailureFromErrno into the program's
 * RuntimeError kinds, while the file-name listing returns nothing on failure. Links are followed
 * when deciding whether an entry is a folder, but lstat is used where the link itself matters, as
 * for the reparse-point bit and for deletion.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "common/runtime_error.h"
#include "common/wildcard.h"

namespace qv {

namespace {

// Folds errno into the kinds callers tell apart: permission (EACCES, EPERM), missing path (ENOENT,
// ENOTDIR, ENAMETOOLONG), and a general access error carrying strerror's text for anything else.
RuntimeError FailureFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return PermissionDenied();
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return PathNotFound();
    default:
      return RuntimeError(error_number::kPathFileAccessError, std::strerror(error));
  }
}

// Trailing slashes are skipped first, so "/a/b/" gives "b"; a path of only slashes gives "" and a
// name with no slash gives itself.
std::string LastComponent(const std::string& path) {
  const size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return {};
  const size_t start = path.rfind('/', end);
  return path.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Lets unique_ptr close the directory stream on every return and on exceptions.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// d_type settles most entries without a system call; only links and entries reported as DT_UNKNOWN
// need stat, which follows the link, so a link to a folder counts as a folder and a broken link
// does not.
bool IsDirectoryEntry(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return stat((folder + "/" + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool PosixFileSystem::pathExists(const std::string& path) const {
  struct stat info {};
  // stat follows links, so a broken link counts as missing here.
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

int PosixFileSystem::attributes(const std::string& path) const {
  struct stat link {};
  // lstat comes first so a broken link still gets attributes: when stat on its target fails, the
  // link's own mode is used.
  if (path.empty() || lstat(path.c_str(), &link) != 0) throw FailureFromErrno(errno);
  struct stat target = link;
  const bool isLink = S_ISLNK(link.st_mode);
  if (isLink && stat(path.c_str(), &target) != 0) target = link;
  int bits = 0;
  if (S_ISDIR(target.st_mode)) bits |= attribute::kDirectory;
  if (S_ISREG(target.st_mode)) bits |= attribute::kArchive;
  if (isLink) bits |= attribute::kReparsePoint;
  // Read-only follows the owner's write bit alone, not whether the current user may write.
  if ((target.st_mode & S_IWUSR) == 0) bits |= attribute::kReadOnly;
  const std::string name = LastComponent(path);
  // Dot names are hidden except "." (one character) and "..". Example: "/home/u/.cache/" gives
  // ".cache", which is hidden.
  if (name.size() > 1 && name[0] == '.' && name != "..") bits |= attribute::kHidden;
  return bits;
}

bool PosixFileSystem::isRootFolder(const std::string& folder) const {
  // Any non-empty run of slashes, such as "/" or "//", is a root.
  return !folder.empty() && folder.find_first_not_of('/') == std::string::npos;
}

std::string PosixFileSystem::folderIdentity(const std::string& folder) const {
  struct stat info {};
  if (folder.empty() || stat(folder.c_str(), &info) != 0) throw FailureFromErrno(errno);
  // Device and inode of the followed path, so two paths reaching one folder through different
  // links give the same text.
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

std::vector<std::string> PosixFileSystem::subFolderNames(const std::string& folder) const {
  DirHandle dir(opendir(folder.c_str()));
  // Unlike fileNames, an unreadable folder throws here.
  if (!dir) throw FailureFromErrno(errno);
  std::vector<std::string> names;
  // readdir also yields "." and ".."; both are folders and are kept.
  while (const dirent* entry = readdir(dir.get())) {
    if (IsDirectoryEntry(folder, *entry)) names.emplace_back(entry->d_name);
  }
  return names;
}

std::vector<std::string> PosixFileSystem::fileNames(const std::string& folder,
                                                    const std::string& pattern) const {
  std::vector<std::string> names;
  DirHandle dir(opendir(folder.c_str()));
  // A missing or unreadable folder gives an empty list instead of throwing.
  if (!dir) return names;
  names.reserve(100);
  while (const dirent* entry = readdir(dir.get())) {
    // Links to folders are skipped too; broken links and other non-folders are matched against the
    // pattern.
    if (IsDirectoryEntry(folder, *entry)) continue;
    if (MatchesWildcard(entry->d_name, pattern)) names.emplace_back(entry->d_name);
  }
  return names;
}

bool PosixFileSystem::hasDirectoryEntry(const std::string& path) const {
  struct stat info {};
  // lstat lets a broken link still count as an entry; a trailing slash rules out any match.
  return !path.empty() && path.back() != '/' && lstat(path.c_str(), &info) == 0;
}

// Opening a path for no access succeeds exactly when stat does, so one call
// does: the folder scan asks this of every file it finds.
bool PosixFileSystem::opensAsFile(const std::string& path) const {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void PosixFileSystem::writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw FailureFromErrno(errno);
  size_t written = 0;
  // write may store fewer bytes than asked, so the loop continues from where it stopped, and EINTR
  // retries the same write.
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 with bytes left counts as failure; errno is saved before close can change it.
    if (n <= 0) {
      const int error = errno;
      close(fd);
      throw FailureFromErrno(error);
    }
    written += static_cast<size_t>(n);
  }
  // close can report an error from an earlier write, so its failure throws too.
  if (close(fd) != 0) throw FailureFromErrno(errno);
}

bool PosixFileSystem::deleteFile(const std::string& path) {
  struct stat info {};
  // A read-only file resists a plain delete, as on the platform whose rules
  // the program follows; the forced delete removes it.
  if (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || (info.st_mode & S_IWUSR) == 0)
    return false;
  return unlink(path.c_str()) == 0;
}

bool PosixFileSystem::forceDeleteFile(const std::string& path) {
  struct stat info {};
  // Folders and missing paths give false.
  if (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  // chmod follows links and would change the target, so a link is unlinked as it is; for a file
  // the owner write bit is added first, and unlink's result alone decides the answer.
  if (!S_ISLNK(info.st_mode)) chmod(path.c_str(), info.st_mode | S_IWUSR);
  return unlink(path.c_str()) == 0;
}

}  // namespace qv
