#include "logical_order.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "text_direction.h"
#include "xml_text.h"

namespace pdf {

namespace {

bool IsMark(char32_t c) {
  auto type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK;
}

bool HasRightToLeftLetter(const std::vector<Glyph>& row) {
  return std::any_of(row.begin(), row.end(),
                     [](const Glyph& g) { return doc::IsRightToLeftLetter(g.c); });
}

bool OnSameBaseline(const std::vector<Glyph>& a, const std::vector<Glyph>& b) {
  float em = std::max(a.front().size, b.front().size);
  return std::abs(a.front().baseline - b.front().baseline) < 0.2f * em;
}

// The glyph (not a mark) a mark sits on: one whose extent holds the mark's
// centre, the nearest in drawing order, else the nearest by position.
size_t BaseOf(const std::vector<Glyph>& row, size_t mark) {
  float cx = row[mark].box.CenterX();
  size_t best = mark;
  float best_cost = std::numeric_limits<float>::max();
  for (size_t i = 0; i < row.size(); ++i) {
    if (IsMark(row[i].c)) continue;
    const Box& b = row[i].box;
    float outside = std::max({0.0f, b.x0 - cx, cx - b.x1});
    float drawn_apart = std::abs(static_cast<float>(i) - static_cast<float>(mark));
    // Being outside the letter weighs more than any distance in drawing order.
    float cost = outside * 1e4f + drawn_apart;
    if (cost < best_cost) {
      best_cost = cost;
      best = i;
    }
  }
  return best;
}

// The row left to right, each mark right after its letter as a glyph of no
// width at the letter's right edge (so that it opens no gap).
void SortVisually(std::vector<Glyph>& row) {
  struct Cluster {
    Glyph base;
    std::vector<Glyph> marks;
  };
  std::vector<Cluster> clusters;
  std::vector<size_t> cluster_of(row.size(), 0);
  for (size_t i = 0; i < row.size(); ++i) {
    if (IsMark(row[i].c)) continue;
    cluster_of[i] = clusters.size();
    clusters.push_back({row[i], {}});
  }
  if (clusters.empty()) return;
  for (size_t i = 0; i < row.size(); ++i) {
    if (!IsMark(row[i].c)) continue;
    size_t base = BaseOf(row, i);
    if (base == i) continue;
    clusters[cluster_of[base]].marks.push_back(row[i]);
  }
  std::stable_sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) {
    return a.base.box.x0 < b.base.box.x0;
  });
  row.clear();
  for (Cluster& c : clusters) {
    row.push_back(c.base);
    for (Glyph& m : c.marks) {
      m.box.x0 = m.box.x1 = c.base.box.x1;
      row.push_back(m);
    }
  }
}

// A letter with the combining marks after it, and the span it came from.
struct Unit {
  char32_t c;
  std::u32string marks;
  size_t span;
};

std::vector<Unit> UnitsOf(const Line& line) {
  std::vector<Unit> units;
  for (size_t s = 0; s < line.spans.size(); ++s) {
    const std::string& text = line.spans[s].text;
    for (size_t pos = 0; pos < text.size();) {
      char32_t c = doc::NextCodePoint(text, pos);
      if (IsMark(c) && !units.empty()) {
        units.back().marks += c;
      } else {
        units.push_back({c, {}, s});
      }
    }
  }
  return units;
}

bool IsPresentationForm(char32_t c) {
  return (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

// A presentation form as the letters it shows (NFKC), else the character.
void AppendLetters(std::string& out, char32_t c) {
  if (IsPresentationForm(c)) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
    UChar in[2], normal[16];
    int32_t in_length = 0;
    U16_APPEND_UNSAFE(in, in_length, static_cast<UChar32>(c));
    int32_t length =
        U_SUCCESS(status) ? unorm2_normalize(nfkc, in, in_length, normal, 16, &status) : 0;
    if (U_SUCCESS(status) && length > 0) {
      for (int32_t i = 0; i < length;) {
        UChar32 letter;
        U16_NEXT(normal, i, length, letter);
        doc::AppendUtf8(out, static_cast<char32_t>(letter));
      }
      return;
    }
  }
  doc::AppendUtf8(out, c);
}

struct BidiCloser {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// The units in logical order, brackets in right-to-left runs turned back
// to the characters they show mirrored; empty when ICU fails.
std::vector<Unit> LogicalOrder(const std::vector<Unit>& visual, bool right_to_left) {
  std::u16string text;
  std::vector<size_t> unit_at;  // the unit of each UTF-16 position
  for (size_t u = 0; u < visual.size(); ++u) {
    UChar buffer[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(buffer, n, static_cast<UChar32>(visual[u].c));
    text.append(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(n));
    unit_at.insert(unit_at.end(), static_cast<size_t>(n), u);
  }
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
  if (!bidi) return {};
  ubidi_setReorderingMode(bidi.get(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.data()),
                static_cast<int32_t>(text.size()), right_to_left ? UBIDI_RTL : UBIDI_LTR, nullptr,
                &status);
  int32_t length = ubidi_getResultLength(bidi.get());
  std::vector<int32_t> map(static_cast<size_t>(std::max(0, length)));
  if (U_SUCCESS(status)) ubidi_getVisualMap(bidi.get(), map.data(), &status);
  if (U_FAILURE(status)) return {};
  std::vector<Unit> logical;
  size_t last = visual.size();
  for (int32_t from : map) {
    if (from < 0 || static_cast<size_t>(from) >= unit_at.size()) continue;
    size_t u = unit_at[static_cast<size_t>(from)];
    if (u == last) continue;  // the second half of a surrogate pair
    last = u;
    Unit unit = visual[u];
    if ((ubidi_getLevelAt(bidi.get(), from) & 1) && u_isMirrored(static_cast<UChar32>(unit.c)))
      unit.c = static_cast<char32_t>(u_charMirror(static_cast<UChar32>(unit.c)));
    logical.push_back(std::move(unit));
  }
  return logical;
}

// The line's spans rebuilt from its units in logical order: a span for each
// run of units from one source span, with that span's style and extent.
void Rebuild(Line& line, const std::vector<Unit>& logical) {
  std::vector<Span> spans;
  size_t from = line.spans.size();
  for (const Unit& u : logical) {
    if (spans.empty() || u.span != from) {
      Span s = line.spans[u.span];
      s.text.clear();
      spans.push_back(std::move(s));
      from = u.span;
    }
    AppendLetters(spans.back().text, u.c);
    for (char32_t m : u.marks) doc::AppendUtf8(spans.back().text, m);
  }
  line.spans = std::move(spans);
}

}  // namespace

void ArrangeRightToLeftRows(std::vector<std::vector<Glyph>>& rows) {
  std::vector<std::vector<Glyph>> out;
  std::vector<bool> right_to_left;
  for (std::vector<Glyph>& row : rows) {
    bool rtl = HasRightToLeftLetter(row);
    if (!out.empty() && (rtl || right_to_left.back()) && OnSameBaseline(out.back(), row)) {
      out.back().insert(out.back().end(), row.begin(), row.end());
      right_to_left.back() = true;
      continue;
    }
    out.push_back(std::move(row));
    right_to_left.push_back(rtl);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    if (right_to_left[i]) SortVisually(out[i]);
  }
  rows = std::move(out);
}

void PutInLogicalOrder(std::vector<Line>& lines) {
  doc::LetterCount page;
  std::vector<bool> has_rtl(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    doc::LetterCount count;
    count.Add(lines[i].Text());
    has_rtl[i] = count.right_to_left > 0;
    if (has_rtl[i]) {
      page.right_to_left += count.right_to_left;
      page.left_to_right += count.left_to_right;
    }
  }
  bool page_right_to_left = page.right_to_left >= page.left_to_right;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!has_rtl[i]) continue;
    std::vector<Unit> logical = LogicalOrder(UnitsOf(lines[i]), page_right_to_left);
    if (!logical.empty()) Rebuild(lines[i], logical);
  }
}

}  // namespace pdf
