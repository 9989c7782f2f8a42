#include "glyph_rows.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pdf {

namespace {

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

Span SpanFor(const Glyph& g, const std::vector<LinkArea>& links) {
  Span s;
  s.box = g.box;
  s.size = g.size;
  s.baseline = g.baseline;
  s.flags = g.flags;
  s.color = g.color;
  if (g.link >= 0) {
    s.link = links[g.link].uri;
    s.target_page = links[g.link].target_page;
    s.target_y = links[g.link].target_y;
  }
  return s;
}

// Adds a glyph to a line under construction, opening a new span when the
// style changes; `space` puts a word space before it.
void AddGlyph(Line& line, const Glyph& g, bool space, const std::vector<LinkArea>& links) {
  Span next = SpanFor(g, links);
  if (line.spans.empty() || !line.spans.back().SameStyle(next)) {
    if (space && !line.spans.empty()) line.spans.back().text += ' ';
    line.spans.push_back(std::move(next));
  } else {
    Span& s = line.spans.back();
    if (space) s.text += ' ';
    s.box.Include(g.box);
  }
  AppendUtf8(line.spans.back().text, g.c);
  if (line.spans.size() == 1 && line.spans[0].text.size() <= 4) {
    line.box = g.box;
  } else {
    line.box.Include(g.box);
  }
}

bool RuleBetween(const Glyph& a, const Glyph& b, const std::vector<Box>& rules) {
  float cy = b.box.CenterY();
  return std::any_of(rules.begin(), rules.end(), [&](const Box& r) {
    return r.CenterX() > a.box.CenterX() && r.CenterX() < b.box.CenterX() && r.y0 <= cy &&
           r.y1 >= cy;
  });
}

// One engine row cut into pieces at wide gaps and at vertical rules.
void CutRow(const std::vector<Glyph>& row, const std::vector<LinkArea>& links, int page,
            const std::vector<Box>& rules, std::vector<Line>& out) {
  Line line;
  const Glyph* prev = nullptr;
  bool pending_space = false;
  auto flush = [&] {
    if (!line.spans.empty()) {
      line.page = page;
      out.push_back(std::move(line));
    }
    line = Line{};
    prev = nullptr;
    pending_space = false;
  };
  for (const Glyph& g : row) {
    if (IsBlank(g.c)) {
      pending_space = prev != nullptr;
      continue;
    }
    bool space = false;
    if (prev) {
      float em = std::max(prev->size, g.size);
      float gap = g.box.x0 - prev->box.x1;
      if (g.c == prev->c && std::abs(g.box.x0 - prev->box.x0) < 0.1f * em &&
          std::abs(g.baseline - prev->baseline) < 0.1f * em) {
        continue;  // drawn twice to look bold
      }
      if (gap > kSplitGapEm * em || g.box.x1 < prev->box.x0 || RuleBetween(*prev, g, rules)) {
        flush();
      } else {
        space = pending_space || gap > kWordGapEm * em;
      }
    }
    AddGlyph(line, g, space, links);
    prev = &g;
    pending_space = false;
  }
  flush();
}

float VerticalOverlap(const Box& a, const Box& b) {
  return std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
}

// Whether `small` sits on `host`'s row: overlapping it vertically and
// touching it horizontally.
bool JoinsRow(const Line& host, const Line& small) {
  float em = host.DominantSize();
  float overlap = VerticalOverlap(host.box, small.box);
  float h = std::min(host.box.Height(), small.box.Height());
  if (h <= 0 || overlap < 0.5f * h) return false;
  bool same_baseline = std::abs(host.baseline - small.baseline) < 0.2f * em;
  if (!same_baseline && small.DominantSize() > 0.9f * em) return false;
  float gap = std::max(small.box.x0 - host.box.x1, host.box.x0 - small.box.x1);
  return gap < (same_baseline ? kSplitGapEm : 0.5f) * em;
}

void MergeInto(Line& host, Line& small) {
  bool after = small.box.x0 >= host.box.CenterX();
  float em = host.DominantSize();
  if (after) {
    if (small.box.x0 - host.box.x1 > kWordGapEm * em) host.spans.back().text += ' ';
    for (Span& s : small.spans) host.spans.push_back(std::move(s));
  } else {
    if (host.box.x0 - small.box.x1 > kWordGapEm * em) small.spans.back().text += ' ';
    for (Span& s : host.spans) small.spans.push_back(std::move(s));
    host.spans = std::move(small.spans);
  }
  host.box.Include(small.box);
}

void SetBaselineAndScripts(Line& line) {
  float size = line.DominantSize();
  line.baseline = 0;
  for (const Span& s : line.spans) {
    if (std::abs(s.size - size) < 0.3f) {
      line.baseline = s.baseline;
      break;
    }
  }
  for (Span& s : line.spans) {
    if (s.size > 0.9f * size) continue;
    if (s.baseline < line.baseline - 0.15f * size) s.flags |= kSuperscript;
    if (s.baseline > line.baseline + 0.1f * size) s.flags |= kSubscript;
  }
}

}  // namespace

std::vector<Line> LinesFromGlyphRows(const std::vector<std::vector<Glyph>>& rows,
                                     const std::vector<LinkArea>& links, int page,
                                     const std::vector<Box>& vertical_rules) {
  std::vector<Line> pieces;
  for (const auto& row : rows) CutRow(row, links, page, vertical_rules, pieces);
  for (Line& l : pieces) SetBaselineAndScripts(l);
  // Join pieces of one row, biggest type first so markers find their host.
  std::vector<size_t> order(pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return pieces[a].DominantSize() > pieces[b].DominantSize();
  });
  std::vector<bool> gone(pieces.size(), false);
  for (size_t oi = 0; oi < order.size(); ++oi) {
    size_t i = order[oi];
    if (gone[i]) continue;
    bool merged = true;
    while (merged) {
      merged = false;
      for (size_t oj = oi + 1; oj < order.size(); ++oj) {
        size_t j = order[oj];
        if (gone[j] || !JoinsRow(pieces[i], pieces[j])) continue;
        MergeInto(pieces[i], pieces[j]);
        gone[j] = true;
        merged = true;
      }
    }
  }
  std::vector<Line> lines;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (gone[i]) continue;
    SetBaselineAndScripts(pieces[i]);
    lines.push_back(std::move(pieces[i]));
  }
  return lines;
}

}  // namespace pdf
