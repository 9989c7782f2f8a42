#include "common/paths.h"

namespace qv {

namespace {

// Replaces each pair of adjacent separators by one, scanning once from the
// left without overlap: a run of three becomes two, a run of four two.
std::string CollapsePairs(const std::string& text, char separator) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == separator && i + 1 < text.size() && text[i + 1] == separator) ++i;
  }
  return result;
}

}  // namespace

std::string FolderOf(const std::string& path, PathStyle style) {
  const size_t last = path.rfind(Separator(style));
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string FileNameOf(const std::string& path, PathStyle style) {
  const size_t last = path.rfind(Separator(style));
  return last == std::string::npos ? path : path.substr(last + 1);
}

std::string CleanBackslashes(const std::string& path, PathStyle style) {
  const char separator = Separator(style);
  if (path.empty() || path[0] != separator) return CollapsePairs(path, separator);
  const size_t rest = path.find_first_not_of(separator, 1);
  const std::string tail = rest == std::string::npos ? std::string() : path.substr(rest);
  const std::string prefix =
      style == PathStyle::Windows ? std::string(2, separator) : std::string(1, separator);
  return prefix + CollapsePairs(tail, separator);
}

}  // namespace qv
