/*
 * Matches file names against listing patterns case-insensitively. Both strings are lowered and
 * turned into code points, then walked by a recursive backtracking matcher. "*.*" is accepted up
 * front, so names without a dot match it too.
 */
#include "common/wildcard.h"

#include "common/text.h"

namespace qv {

namespace {

bool Match(const std::u32string& name, size_t n, const std::u32string& pattern, size_t p) {
  while (p < pattern.size()) {
    if (pattern[p] == U'*') {
      while (p < pattern.size() && pattern[p] == U'*') ++p;
      if (p == pattern.size()) return true;
      // After a run of stars, tries the rest of the pattern at every position from n to the end of
      // the name, starting with an empty run.
      for (size_t k = n; k <= name.size(); ++k)
        if (Match(name, k, pattern, p)) return true;
      return false;
    }
    if (n == name.size()) return false;
    if (pattern[p] != U'?' && pattern[p] != name[n]) return false;
    ++p;
    ++n;
  }
  return n == name.size();
}

}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*") return true;
  return Match(ToCodePoints(ToLower(name)), 0, ToCodePoints(ToLower(pattern)), 0);
}

}  // namespace qv
