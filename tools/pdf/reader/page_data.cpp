#include "page_data.h"

#include <climits>
#include <cmath>

namespace pdf {

std::string Line::Text() const {
  std::string out;
  for (const Span& s : spans) out += s.text;
  return out;
}

float Line::DominantSize() const {
  // Characters per size in tenths of a point, the sizes visited from the
  // smallest up (the smallest of equal counts wins). Every pass uses this
  // on every line, so it counts in place instead of building a map.
  int best = 0;
  size_t most = 0;
  for (long long above = LLONG_MIN;;) {
    int size = INT_MAX;
    size_t characters = 0;
    bool found = false;
    for (const Span& s : spans) {
      int tenths = static_cast<int>(std::lround(s.size * 10));
      if (tenths <= above || tenths > size) continue;
      if (tenths < size) {
        size = tenths;
        characters = 0;
      }
      characters += s.text.size();
      found = true;
    }
    if (!found) break;
    if (characters > most) {
      most = characters;
      best = size;
    }
    above = size;
  }
  return best / 10.0f;
}

bool Line::AllFlags(std::uint8_t flag) const {
  bool any = false;
  for (const Span& s : spans) {
    if (s.text.find_first_not_of(' ') == std::string::npos) continue;
    if (!(s.flags & flag)) return false;
    any = true;
  }
  return any;
}

bool Line::AnyFlag(std::uint8_t flag) const {
  for (const Span& s : spans) {
    if (s.flags & flag) return true;
  }
  return false;
}

size_t CharCount(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void RemoveTakenLines(std::vector<Line>& lines, const std::vector<bool>& taken) {
  std::vector<Line> kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!taken[i]) kept.push_back(std::move(lines[i]));
  }
  lines = std::move(kept);
}

}  // namespace pdf
