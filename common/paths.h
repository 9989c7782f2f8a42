#pragma once
// Path routines shared by the adders, the batch run and start-up.
//
// They take a path style so that the Windows rules (backslash separators,
// network paths opened by two backslashes) are kept exactly and tested with
// their documented examples, while the running program uses the native style.
// In the native style ("/") a leading run of separators collapses to one.
#include <string>

namespace qv {

enum class PathStyle { Windows, Posix };
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;

constexpr char Separator(PathStyle style) {
  return style == PathStyle::Windows ? '\\' : '/';
}
inline std::string SeparatorText(PathStyle style = kNativePathStyle) {
  return std::string(1, Separator(style));
}

// The path up to and including its last separator; "" when it holds none.
std::string FolderOf(const std::string& path, PathStyle style = kNativePathStyle);

// The part after the last separator; the whole path when it holds none.
std::string FileNameOf(const std::string& path, PathStyle style = kNativePathStyle);

// Collapses doubled separators left where a folder that already ends in one is
// joined to a name with another. In the Windows style a path that begins with
// a separator comes back beginning with exactly two (a network prefix).
std::string CleanBackslashes(const std::string& path, PathStyle style = kNativePathStyle);

}  // namespace qv
