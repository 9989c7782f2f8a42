#include "footnotes.h"

#include <algorithm>
#include <regex>

namespace pdf {

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  size_t b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The text's usual size: listings, often set in a smaller code font, and
// tables of them would pull it down to the notes' size.
float MedianSize(const std::vector<Page>& pages) {
  std::vector<float> sizes;
  for (const Page& p : pages) {
    for (const Line& l : p.lines) {
      if (!l.AllFlags(kMonospace)) sizes.push_back(l.DominantSize());
    }
  }
  if (sizes.empty()) return 0;
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  return sizes[sizes.size() / 2];
}

void StripMarker(Line& l, const std::string& marker) {
  std::string& first = l.spans.front().text;
  size_t at = first.find(marker);
  if (at != std::string::npos) first.erase(0, at + marker.size());
  while (!first.empty() && first.front() == ' ') first.erase(first.begin());
  if (first.empty() && l.spans.size() > 1) l.spans.erase(l.spans.begin());
}

}  // namespace

std::string LeadingNoteMarker(const Line& line) {
  if (line.spans.empty()) return {};
  const Span& first = line.spans.front();
  std::string text = Trim(first.text);
  if ((first.flags & kSuperscript) && !text.empty() && text.size() <= 3) return text;
  // A number or symbol run of its own, glued to the text (a word processor
  // links a note's number back to its call): "1" + "tells about".
  static const std::regex alone(R"(^(\d{1,3}|\*{1,3}|†|‡|§)$)");
  if (line.spans.size() > 1 && std::regex_match(text, alone) && text == first.text) return text;
  static const std::regex marker(R"(^\s*(\d{1,3}|\*{1,3}|†|‡|§)\s+\S)");
  std::smatch m;
  std::string all = line.Text();
  if (std::regex_search(all, m, marker)) return m[1].str();
  return {};
}

void ExtractFootnotes(std::vector<Page>& pages) {
  float body = MedianSize(pages);
  if (body <= 0) return;
  PageNote* last_note = nullptr;  // the last note of the pages before
  for (Page& page : pages) {
    std::vector<Line>& lines = page.lines;
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.baseline < b.baseline; });
    // The run of small lines at the bottom, below the last body-size line
    // (small code is not a note).
    size_t start = lines.size();
    while (start > 0 && lines[start - 1].DominantSize() < 0.9f * body &&
           !lines[start - 1].AllFlags(kMonospace)) {
      --start;
    }
    if (start == lines.size() || start == 0) continue;
    auto set_apart = [&](size_t i) { return lines[i].box.y0 - lines[i - 1].box.y1 >= 0.3f * body; };
    if (!set_apart(start)) continue;
    // Small lines above the first marker finish the last note of an
    // earlier page when they run on into the notes at their own line step;
    // else the small type is something else (a table set small).
    size_t marked = start;
    while (marked < lines.size() && LeadingNoteMarker(lines[marked]).empty()) ++marked;
    if (marked == lines.size()) continue;
    bool runs_on = true;
    for (size_t i = start + 1; i <= marked; ++i) runs_on = runs_on && !set_apart(i);
    if (marked > start && (!last_note || !runs_on)) continue;
    for (size_t i = start; i < marked; ++i) last_note->lines.push_back(std::move(lines[i]));
    for (size_t i = marked; i < lines.size(); ++i) {
      std::string marker = LeadingNoteMarker(lines[i]);
      if (!marker.empty()) {
        StripMarker(lines[i], marker);
        page.notes.push_back({marker, {}});
      }
      page.notes.back().lines.push_back(std::move(lines[i]));
    }
    lines.resize(start);
    last_note = &page.notes.back();
  }
}

}  // namespace pdf
