#include "page_data.h"

#include <map>

namespace pdf {

std::string Line::Text() const {
  std::string out;
  for (const Span& s : spans) out += s.text;
  return out;
}

float Line::DominantSize() const {
  std::map<int, size_t> weight;  // tenths of a point -> characters
  for (const Span& s : spans) weight[static_cast<int>(std::lround(s.size * 10))] += s.text.size();
  int best = 0;
  size_t most = 0;
  for (auto [size, n] : weight) {
    if (n > most) {
      most = n;
      best = size;
    }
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

void RemoveTakenLines(std::vector<Line>& lines, const std::vector<bool>& taken) {
  std::vector<Line> kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!taken[i]) kept.push_back(std::move(lines[i]));
  }
  lines = std::move(kept);
}

}  // namespace pdf
