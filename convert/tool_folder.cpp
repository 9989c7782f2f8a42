/*
 * Works out the private tools folder from the environment on every call and checks who owns it
 * before handing out a path. ToolPathToUse creates the folder when it is missing and throws when
 * the folder, or an existing entry with the tool's name, is not private. ToolPathToRemove only
 * looks, and returns nothing when the folder is not private.
 */
#include "convert/tool_folder.h"

#include "common/file_routines.h"
#include "common/runtime_error.h"
#include "platform/platform.h"

namespace qv {

namespace {

std::string Variable(const Platform& platform, const std::string& name) {
  return platform.environment.get(name).value_or("");
}

// An empty path is rejected before the file system is asked, so an unset variable never counts as
// private.
bool IsPrivateFolder(const Platform& platform, const std::string& path) {
  return !path.empty() && IsFolder(platform.files, path) && platform.files.isPrivate(path);
}

std::string Join(const Platform& platform, const std::string& folder, const std::string& name) {
  return folder + SeparatorText(platform.files.pathStyle()) + name;
}

// TEMP when it is private; otherwise the subfolder of ours, which may not
// exist yet.
std::string ToolFolder(const Platform& platform) {
  const std::string temp = Variable(platform, "TEMP");
  if (IsPrivateFolder(platform, temp)) return temp;
  std::string base = Variable(platform, "XDG_RUNTIME_DIR");
  // Each fallback is taken only when the variable before it is unset or is not an existing folder;
  // /tmp is used without that check.
  if (base.empty() || !IsFolder(platform.files, base)) base = Variable(platform, "TMPDIR");
  if (base.empty() || !IsFolder(platform.files, base)) base = "/tmp";
  // With a slash path style, user id 1000 and XDG_RUNTIME_DIR set to /run/user/1000, this gives
  // /run/user/1000/quillvane-1000.
  return Join(platform, base, "quillvane-" + platform.files.currentUserId());
}

RuntimeError NotPrivate(const std::string& what, const std::string& path) {
  return RuntimeError(error_number::kPermissionDenied,
                      "Permission denied: " + what + " " + path +
                          " belongs to another user or others may change it, so the "
                          "converter tools are not written or run there");
}

}  // namespace

std::string ToolPathToUse(Platform& platform, const CarriedTool& tool) {
  const std::string folder = ToolFolder(platform);
  // The folder is created only when nothing exists at that path, so the check below covers both a
  // new folder and one found there, including a file of that name, which fails IsFolder.
  if (!platform.files.pathExists(folder)) platform.files.createPrivateFolder(folder);
  if (!IsPrivateFolder(platform, folder)) throw NotPrivate("the folder", folder);
  const std::string path = Join(platform, folder, tool.fileName);
  // An entry already there is checked before anyone writes or runs it; a missing entry passes, so
  // the caller may create it.
  if (platform.files.hasDirectoryEntry(path) && !platform.files.isPrivate(path))
    throw NotPrivate("the file", path);
  return path;
}

std::optional<std::string> ToolPathToRemove(Platform& platform, const CarriedTool& tool) {
  const std::string folder = ToolFolder(platform);
  // No folder is created here, so a removal never leaves a new folder behind.
  if (!IsPrivateFolder(platform, folder)) return std::nullopt;
  return Join(platform, folder, tool.fileName);
}

}  // namespace qv
