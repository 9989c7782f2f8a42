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

// Whether a line is set in type small enough for a note (small code is not
// one).
bool IsSmall(const Line& l, float body) {
  return l.DominantSize() < 0.9f * body && !l.AllFlags(kMonospace);
}

// Whether two boxes share some of their width.
bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x1, b.x1) > std::max(a.x0, b.x0);
}

// The columns of a page whose lines are in baseline order, as the lines
// of each (indices, top to bottom), left to right: a column holds the lines
// sharing some of the width of the bottom line not yet in one, widened by
// the small lines (notes) it meets, so that a note area as wide as the page
// takes the whole page, and one under a column of a two-column layout only
// that column.
std::vector<std::vector<size_t>> Columns(const std::vector<Line>& lines, float body) {
  std::vector<bool> placed(lines.size(), false);
  std::vector<std::pair<float, std::vector<size_t>>> columns;
  for (size_t seed = lines.size(); seed-- > 0;) {
    if (placed[seed]) continue;
    Box extent = lines[seed].box;
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < lines.size(); ++i) {
        if (placed[i] || !IsSmall(lines[i], body) || !Overlap(lines[i].box, extent)) continue;
        if (lines[i].box.x0 < extent.x0 || lines[i].box.x1 > extent.x1) grew = true;
        extent.Include(lines[i].box);
      }
    }
    std::vector<size_t> column;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (placed[i] || !Overlap(lines[i].box, extent)) continue;
      placed[i] = true;
      column.push_back(i);
    }
    columns.emplace_back(extent.x0, std::move(column));
  }
  std::sort(columns.begin(), columns.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<size_t>> out;
  for (auto& c : columns) out.push_back(std::move(c.second));
  return out;
}

// Takes the notes at the foot of one column (`column`: indices into
// `lines`, top to bottom) into `notes`, flagging their lines in `taken`.
// `last_note` is the last note taken so far, which lines above the
// column's first marker may finish.
void TakeColumnNotes(std::vector<Line>& lines, const std::vector<size_t>& column, float body,
                     std::vector<PageNote>& notes, PageNote*& last_note, std::vector<bool>& taken) {
  // The run of small lines at the bottom, below the last body-size line
  // (small code is not a note).
  size_t start = column.size();
  while (start > 0 && IsSmall(lines[column[start - 1]], body)) --start;
  if (start == column.size() || start == 0) return;
  auto set_apart = [&](size_t i) {
    return lines[column[i]].box.y0 - lines[column[i - 1]].box.y1 >= 0.3f * body;
  };
  if (!set_apart(start)) return;
  // Small lines above the first marker finish the last note of an
  // earlier page when they run on into the notes at their own line step;
  // else the small type is something else (a table set small).
  size_t marked = start;
  while (marked < column.size() && LeadingNoteMarker(lines[column[marked]]).empty()) ++marked;
  if (marked == column.size()) return;
  bool runs_on = true;
  for (size_t i = start + 1; i <= marked; ++i) runs_on = runs_on && !set_apart(i);
  if (marked > start && (!last_note || !runs_on)) return;
  for (size_t i = start; i < column.size(); ++i) {
    Line& l = lines[column[i]];
    taken[column[i]] = true;
    if (i < marked) {
      last_note->lines.push_back(std::move(l));
      continue;
    }
    std::string marker = LeadingNoteMarker(l);
    if (!marker.empty()) {
      StripMarker(l, marker);
      notes.push_back({marker, {}});
    }
    notes.back().lines.push_back(std::move(l));
  }
  last_note = &notes.back();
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
    std::vector<bool> taken(lines.size(), false);
    for (const std::vector<size_t>& column : Columns(lines, body))
      TakeColumnNotes(lines, column, body, page.notes, last_note, taken);
    RemoveTakenLines(lines, taken);
  }
}

}  // namespace pdf
