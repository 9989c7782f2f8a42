#include "table_row_starts.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pdf {

namespace {

// The width of a line's first word: the spans it runs over, the last of
// them by its share of that span's characters.
float FirstWordWidth(const Line& l) {
  float width = 0;
  for (const Span& s : l.spans) {
    std::string_view text = s.text;
    size_t space = text.find(' ');
    if (space == std::string_view::npos) {
      width += s.box.Width();
      continue;
    }
    return width + s.box.Width() * static_cast<float>(CharCount(text.substr(0, space))) /
                       static_cast<float>(CharCount(text));
  }
  return width;
}

// Room a line breaker that balances a paragraph's lines (as TeX does) may
// leave at a line's end although the next word would fit there, in font
// sizes.
constexpr float kBalancedBreakRoomEm = 1.5f;

}  // namespace

bool StartsRow(const std::vector<CellLine>& above, const std::vector<CellLine>& line,
               const std::vector<float>& right_edge) {
  size_t filled = 0;
  for (size_t c = 0; c < line.size(); ++c) {
    if (!line[c].first) continue;
    ++filled;
    if (!above[c].last) return true;
    const Line& prev = *above[c].last;
    std::string text = prev.Text();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.back() == '-') continue;
    float em = prev.DominantSize();
    float room = right_edge[c] - prev.box.x1 - 0.3f * em - FirstWordWidth(*line[c].first);
    if (room >= kBalancedBreakRoomEm * em) return true;
  }
  return filled == line.size();
}

}  // namespace pdf
