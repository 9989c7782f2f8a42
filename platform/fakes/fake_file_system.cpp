/*
 * Keeps every entry in a map from its normalised path to a node, and each folder lists its
 * children's full paths in the order they were added. Each lookup normalises its path first.
 * Adding an entry creates any missing parent folders, so every added path hangs from its
 * ancestors. Failures are injected per node as folder errors, attribute errors or locks, or for
 * all writes at once, and they surface as runtime errors built by ErrorFor.
 */
#include "platform/fakes/fake_file_system.h"

#include <algorithm>

#include "common/runtime_error.h"
#include "common/wildcard.h"

namespace qv {

namespace {
RuntimeError ErrorFor(int number) {
  // Known numbers map to their dedicated errors; any other number gives a generic error that
  // carries it.
  switch (number) {
    case error_number::kPermissionDenied:
      return PermissionDenied();
    case error_number::kPathNotFound:
      return PathNotFound();
    default:
      return RuntimeError(number, "Simulated failure");
  }
}
}  // namespace

std::string FakeFileSystem::normalise(const std::string& path) const {
  const char sep = Separator(style_);
  const bool network =
      style_ == PathStyle::Windows && path.size() >= 2 && path[0] == sep && path[1] == sep;
  const size_t prefix = network ? 2 : 0;
  std::string out(prefix, sep);
  for (size_t i = prefix; i < path.size(); ++i) {
    // A separator right after another is skipped, so C:\a\\b becomes C:\a\b.
    if (path[i] == sep && out.size() > prefix && out.back() == sep) continue;
    if (path[i] == sep && network && out.size() == prefix) continue;
    out += path[i];
  }
  while (out.size() > std::max<size_t>(prefix, 1) && out.back() == sep && !isRoot(out))
    out.pop_back();
  return out;
}

bool FakeFileSystem::isRoot(const std::string& p) const {
  if (style_ == PathStyle::Posix) return p == "/";
  return p.size() == 3 && p[1] == ':' && p[2] == '\\';
}

const FakeFileSystem::Node* FakeFileSystem::find(const std::string& path) const {
  const auto it = nodes_.find(normalise(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

FakeFileSystem::Node& FakeFileSystem::ensureNode(const std::string& p, bool folder,
                                                 int attributes) {
  auto it = nodes_.find(p);
  // An existing node is returned unchanged, so callers that need other flags set them afterwards.
  if (it != nodes_.end()) return it->second;
  if (!isRoot(p)) {
    const char sep = Separator(style_);
    // The parent is everything up to the last separator, normalised: C:\a\b gives C:\a, and C:\a
    // gives the root C:\. A path with no separator gives an empty parent and so is linked to
    // nothing.
    std::string parent = p.substr(0, p.rfind(sep) + 1);
    parent = normalise(parent);
    if (!parent.empty() && parent != p) {
      // Missing ancestors are created first as folders, and then this path is appended to its
      // parent's children, which fixes the listing order.
      ensureNode(parent, true, attribute::kDirectory).children.push_back(p);
    }
  }
  Node& node = nodes_[p];
  node.folder = folder;
  node.attributes = attributes;
  return node;
}

void FakeFileSystem::addFolder(const std::string& path, int attributes) {
  Node& node = ensureNode(normalise(path), true, attributes);
  // The flags are overridden even when the node already existed, for instance as a parent that was
  // created implicitly.
  node.folder = true;
  node.attributes = attributes;
}

void FakeFileSystem::addFile(const std::string& path, int attributes, std::string content) {
  Node& node = ensureNode(normalise(path), false, attributes);
  node.attributes = attributes;
  node.content = std::move(content);
}

void FakeFileSystem::failFolder(const std::string& path, int errorNumber) {
  // The path must already have been added, or map::at throws.
  nodes_.at(normalise(path)).folderError = errorNumber;
}

void FakeFileSystem::failAttributes(const std::string& path, int errorNumber) {
  // A missing path is created as a file with attributes 0, so it then exists in the map while
  // pathExists reports false.
  ensureNode(normalise(path), false, 0).attributeError = errorNumber;
}

void FakeFileSystem::lockFile(const std::string& path) {
  nodes_.at(normalise(path)).locked = true;
}

bool FakeFileSystem::exists(const std::string& path) const {
  return find(path) != nullptr;
}

std::string FakeFileSystem::content(const std::string& path) const {
  const Node* node = find(path);
  return node ? node->content : std::string();
}

std::vector<std::string> FakeFileSystem::childrenOf(const std::string& folder) const {
  const Node* node = find(folder);
  return node ? node->children : std::vector<std::string>();
}

bool FakeFileSystem::pathExists(const std::string& path) const {
  const Node* node = find(path);
  // An attribute failure makes the path look absent here, while attributes() throws the injected
  // error.
  return node && node->attributeError == 0;
}

int FakeFileSystem::attributes(const std::string& path) const {
  const Node* node = find(path);
  if (!node) throw PathNotFound();
  if (node->attributeError) throw ErrorFor(node->attributeError);
  return node->attributes;
}

bool FakeFileSystem::isRootFolder(const std::string& folder) const {
  return isRoot(normalise(folder));
}

// The fake has no links: every folder is reached by one normalised path.
std::string FakeFileSystem::folderIdentity(const std::string& folder) const {
  const Node* node = find(folder);
  if (!node || !node->folder) throw PathNotFound();
  if (node->folderError) throw ErrorFor(node->folderError);
  return normalise(folder);
}

std::vector<std::string> FakeFileSystem::subFolderNames(const std::string& folder) const {
  const Node* node = find(folder);
  if (!node || !node->folder) throw PathNotFound();
  if (node->folderError) throw ErrorFor(node->folderError);
  std::vector<std::string> names;
  for (const std::string& child : node->children)
    if (nodes_.at(child).folder) names.push_back(FileNameOf(child, style_));
  return names;
}

std::vector<std::string> FakeFileSystem::fileNames(const std::string& folder,
                                                   const std::string& pattern) const {
  std::vector<std::string> names;
  const Node* node = find(folder);
  // Unlike subFolderNames, a missing, non-folder or failing folder yields an empty list instead of
  // throwing.
  if (!node || !node->folder || node->folderError) return names;
  for (const std::string& child : node->children) {
    const std::string name = FileNameOf(child, style_);
    if (!nodes_.at(child).folder && MatchesWildcard(name, pattern)) names.push_back(name);
  }
  return names;
}

bool FakeFileSystem::hasDirectoryEntry(const std::string& path) const {
  return !path.empty() && path.back() != Separator(style_) && find(path) != nullptr;
}

bool FakeFileSystem::opensAsFile(const std::string& path) const {
  const Node* node = find(path);
  return node && !node->folder;
}

void FakeFileSystem::writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  if (writeError_) throw ErrorFor(writeError_);
  const std::string p = normalise(path);
  const std::string parent = normalise(FolderOf(p, style_));
  const Node* folder = find(parent);
  if (!folder || !folder->folder) throw PathNotFound();
  // Any existing content is replaced and the archive attribute is set. The parent must already be
  // a folder.
  addFile(p, attribute::kArchive, std::string(bytes.begin(), bytes.end()));
}

bool FakeFileSystem::removeFile(const std::string& path, bool force) {
  const std::string p = normalise(path);
  auto it = nodes_.find(p);
  // Missing paths, folders and locked files are never removed.
  if (it == nodes_.end() || it->second.folder || it->second.locked) return false;
  // A read-only file survives a plain delete but not a forced one.
  if (!force && (it->second.attributes & attribute::kReadOnly)) return false;
  nodes_.erase(it);
  const std::string parent = normalise(FolderOf(p, style_));
  if (auto parentIt = nodes_.find(parent); parentIt != nodes_.end()) {
    auto& children = parentIt->second.children;
    // The parent's listing is updated so that it matches the map.
    children.erase(std::remove(children.begin(), children.end(), p), children.end());
  }
  return true;
}

bool FakeFileSystem::deleteFile(const std::string& path) {
  return removeFile(path, false);
}
bool FakeFileSystem::forceDeleteFile(const std::string& path) {
  return removeFile(path, true);
}

}  // namespace qv
