#pragma once
// Directory-listing patterns: "*" any run of characters, "?" any one
// character, letter case ignored. As in the platform's listings, "*.*" also
// matches a name without a dot.
#include <string>

namespace qv {

bool MatchesWildcard(const std::string& name, const std::string& pattern);

}  // namespace qv
