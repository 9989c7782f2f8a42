#include "definition_lists.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "paragraphs.h"
#include "text_measures.h"

namespace pdf {

namespace {

// How far right of its term a run-in item's further lines hang, and a
// description on lines of its own starts, at the least (in ems of the term).
constexpr float kHangingIndent = 0.8f;
constexpr float kDescriptionIndent = 1.5f;
// A paragraph's next line follows within this many ems; a wider step sets
// the next paragraph apart.
constexpr float kNextLineStepEm = 1.4f;

bool IsBlank(const Span& s) {
  return s.text.find_first_not_of(' ') == std::string::npos;
}

// Where a line's text starts: its first span's left edge.
float StartX(const Line& l) {
  return l.spans.front().box.x0;
}

bool SamePlace(const Line& a, const Line& b) {
  return a.page == b.page && a.column == b.column;
}

// A term names something: a number alone ("1.2", "(iv)") enumerates.
bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
  });
}

// The number of bold spans a line opens with, when plain text follows them
// on the same line; else 0.
size_t BoldLead(const Line& l) {
  size_t k = 0;
  bool text = false;
  for (; k < l.spans.size() && (l.spans[k].flags & kBold); ++k)
    text = text || HasLetter(l.spans[k].text);
  if (!text) return 0;
  for (size_t i = k; i < l.spans.size(); ++i) {
    if (!IsBlank(l.spans[i])) return k;
  }
  return 0;
}

bool IsRunInItem(const TextBlock& b) {
  return b.kind == BlockKind::kParagraph && !b.in_description && BoldLead(b.lines.front()) > 0;
}

// Terms of one list share their style, and their x where they share a column.
bool SameTermLook(const Line& a, const Line& b) {
  const Span& s = a.spans.front();
  const Span& t = b.spans.front();
  return s.flags == t.flags && SameSize(s.size, t.size) &&
         (!SamePlace(a, b) || std::abs(StartX(a) - StartX(b)) < 0.25f * s.size);
}

// Whether a line lies right of the term line by at least `ems` of its size.
bool RightOf(const Line& l, const Line& term, float ems) {
  return StartX(l) >= StartX(term) + ems * term.DominantSize();
}

Line LineOfSpans(std::vector<Span> spans, const Line& like) {
  Line l = like;
  l.spans = std::move(spans);
  l.box = l.spans.front().box;
  for (const Span& s : l.spans) l.box.Include(s.box);
  return l;
}

// The run of a paragraph's first line that starts its description beside
// its term: set apart by a gap at x, clearly right of the line's start,
// where x is in `description_x`; 0 when there is none.
size_t DescriptionBeside(const TextBlock& b, const std::vector<float>& description_x) {
  if (b.kind != BlockKind::kParagraph || b.in_description) return 0;
  const Line& first = b.lines.front();
  float em = first.DominantSize();
  for (float x : description_x) {
    if (x < StartX(first) + kDescriptionIndent * em) continue;
    if (size_t k = RunSetApartAt(first, x, em)) return k;
  }
  return 0;
}

// Where descriptions beside their terms start: the x of a paragraph's
// further lines, when its first line has a run set apart there.
std::vector<float> DescriptionStarts(const std::vector<TextBlock>& blocks) {
  std::vector<float> out;
  for (const TextBlock& b : blocks) {
    if (b.lines.size() < 2 || !SamePlace(b.lines[0], b.lines[1])) continue;
    float x = StartX(b.lines[1]);
    bool aligned = std::all_of(b.lines.begin() + 1, b.lines.end(), [&](const Line& l) {
      return !SamePlace(l, b.lines[0]) || std::abs(StartX(l) - x) < kAtEdgePt;
    });
    bool known = std::any_of(out.begin(), out.end(),
                             [&](float seen) { return std::abs(seen - x) < kAtEdgePt; });
    if (aligned && !known && DescriptionBeside(b, {x}) > 0) out.push_back(x);
  }
  return out;
}

// Splits a term from the description set beside it on its first line
// (texinfo's tables put a short term in the margin): the term becomes a
// block of one line, as if it stood on a line of its own.
std::vector<TextBlock> SplitTermsBesideDescriptions(std::vector<TextBlock> blocks) {
  std::vector<float> description_x = DescriptionStarts(blocks);
  std::vector<TextBlock> out;
  for (TextBlock& b : blocks) {
    size_t k = DescriptionBeside(b, description_x);
    if (k == 0) {
      out.push_back(std::move(b));
      continue;
    }
    Line& first = b.lines.front();
    std::vector<Span> term_runs(first.spans.begin(), first.spans.begin() + static_cast<long>(k));
    while (!term_runs.back().text.empty() && term_runs.back().text.back() == ' ')
      term_runs.back().text.pop_back();
    TextBlock term;
    term.page = b.page;
    term.lines.push_back(LineOfSpans(std::move(term_runs), first));
    first = LineOfSpans({first.spans.begin() + static_cast<long>(k), first.spans.end()}, first);
    out.push_back(std::move(term));
    out.push_back(std::move(b));
  }
  return out;
}

// Splits paragraphs that hold several run-in items: a line back out at the
// first line's x, opening with a bold run, after a hanging line, starts one.
std::vector<TextBlock> SplitRunInItems(std::vector<TextBlock> blocks) {
  std::vector<TextBlock> out;
  for (TextBlock& b : blocks) {
    if (!IsRunInItem(b)) {
      out.push_back(std::move(b));
      continue;
    }
    const Line& first = b.lines.front();
    TextBlock piece;
    piece.page = b.page;
    for (size_t i = 0; i < b.lines.size(); ++i) {
      const Line& l = b.lines[i];
      bool starts_item = i > 0 && SamePlace(l, first) && SamePlace(b.lines[i - 1], first) &&
                         BoldLead(l) > 0 && SameTermLook(l, first) &&
                         RightOf(b.lines[i - 1], first, kHangingIndent);
      if (starts_item) {
        out.push_back(std::move(piece));
        piece = TextBlock{};
        piece.page = l.page;
      }
      piece.lines.push_back(l);
    }
    out.push_back(std::move(piece));
  }
  return out;
}

// Whether an item's further lines hang (1), there are none to tell (0), or
// one is flush with the term (-1).
int Hanging(const TextBlock& b) {
  const Line& first = b.lines.front();
  int hangs = 0;
  for (size_t i = 1; i < b.lines.size() && SamePlace(b.lines[i], first); ++i) {
    if (!RightOf(b.lines[i], first, kHangingIndent)) return -1;
    hangs = 1;
  }
  return hangs;
}

// The item's bold run as a term block; the item keeps the rest as its
// description.
TextBlock TakeRunInTerm(TextBlock& item) {
  Line& first = item.lines.front();
  size_t k = BoldLead(first);
  std::vector<Span> term(first.spans.begin(), first.spans.begin() + static_cast<long>(k));
  std::vector<Span> rest(first.spans.begin() + static_cast<long>(k), first.spans.end());
  while (IsBlank(rest.front())) rest.erase(rest.begin());
  while (!term.back().text.empty() && term.back().text.back() == ' ') term.back().text.pop_back();
  size_t lead = rest.front().text.find_first_not_of(' ');
  rest.front().text.erase(0, lead);
  TextBlock t;
  t.kind = BlockKind::kTerm;
  t.page = item.page;
  t.lines.push_back(LineOfSpans(std::move(term), first));
  first = LineOfSpans(std::move(rest), first);
  item.in_description = true;
  return t;
}

// Where most lines of each column of each page end (justified text ends
// them at the column's right edge), to the point.
using ColumnEnds = std::map<std::pair<int, int>, float>;
ColumnEnds MeasureColumnEnds(const std::vector<TextBlock>& blocks) {
  std::map<std::pair<int, int>, std::map<long, int>> ends;
  for (const TextBlock& b : blocks) {
    for (const Line& l : b.lines) ++ends[{l.page, l.column}][std::lround(l.box.x1)];
  }
  ColumnEnds out;
  for (const auto& [place, count] : ends) {
    auto most = std::max_element(count.begin(), count.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    out[place] = static_cast<float>(most->first);
  }
  return out;
}

// Whether `next` goes on with the text of `prev`, on lines hanging under
// `term`: the paragraph pass took the hanging indent for a first-line
// indent. `prev` breaks off mid-sentence, or ends a sentence at the
// column's end, as only a paragraph's inner lines do.
bool ContinuesItem(const TextBlock& prev, const TextBlock& next, const Line& term,
                   const ColumnEnds& ends) {
  if (next.kind != BlockKind::kParagraph || next.in_description || BoldLead(next.lines.front()) > 0)
    return false;
  const Line& last = prev.lines.back();
  if (!SamePlace(last, term) || !SamePlace(next.lines.front(), term)) return false;
  auto end = ends.find({last.page, last.column});
  bool full = end != ends.end() && std::abs(end->second - last.box.x1) < kAtEdgePt &&
              next.lines.front().baseline - last.baseline < kNextLineStepEm * last.DominantSize();
  if (EndsSentence(last.Text()) && !full) return false;
  return std::all_of(next.lines.begin(), next.lines.end(), [&](const Line& l) {
    return !SamePlace(l, term) || RightOf(l, term, kHangingIndent);
  });
}

std::vector<TextBlock> MarkRunInTerms(std::vector<TextBlock> blocks) {
  ColumnEnds ends = MeasureColumnEnds(blocks);
  std::vector<TextBlock> out;
  for (size_t i = 0; i < blocks.size();) {
    // Items of the run: [first, end) holds an item and its continuations.
    std::vector<std::pair<size_t, size_t>> items;
    bool hangs = false, flush = false;
    float step = 0;  // from an item's last baseline to the next item's first
    for (size_t j = i; j < blocks.size() && IsRunInItem(blocks[j]);) {
      const Line& term = blocks[j].lines.front();
      if (!items.empty()) {
        if (!SameTermLook(blocks[items.back().first].lines.front(), term)) break;
        // Items are spaced alike: a bold-led paragraph set further off is no item.
        const Line& before = blocks[j - 1].lines.back();
        float gap = term.baseline - before.baseline;
        if (SamePlace(before, term) && step > 0 &&
            std::abs(gap - step) > 0.5f * term.DominantSize())
          break;
        if (SamePlace(before, term)) step = gap;
      }
      size_t end = j + 1;
      while (end < blocks.size() && ContinuesItem(blocks[end - 1], blocks[end], term, ends)) ++end;
      int h = end > j + 1 ? 1 : Hanging(blocks[j]);
      hangs = hangs || h > 0;
      flush = flush || h < 0;
      items.emplace_back(j, end);
      j = end;
    }
    if (items.size() < 2 || !hangs || flush) {
      out.push_back(std::move(blocks[i++]));
      continue;
    }
    for (auto [first, end] : items) {
      TextBlock& item = blocks[first];
      for (size_t k = first + 1; k < end; ++k) {
        for (Line& l : blocks[k].lines) item.lines.push_back(std::move(l));
      }
      out.push_back(TakeRunInTerm(item));
      out.push_back(std::move(item));
    }
    i = items.back().second;
  }
  return out;
}

// The line a block offers as a term on a line of its own: a one-line
// paragraph or code block or, where `peel`, the last line of a code block
// set apart from the lines above it by a wider gap than theirs.
const Line* OwnLineTerm(const TextBlock& b, bool peel) {
  if ((b.kind != BlockKind::kParagraph && b.kind != BlockKind::kCode) || b.in_description)
    return nullptr;
  if (b.lines.size() == 1) return HasLetter(b.lines.front().Text()) ? &b.lines.front() : nullptr;
  if (!peel || b.kind != BlockKind::kCode || b.lines.size() < 3) return nullptr;
  std::vector<float> gaps;
  for (size_t i = 1; i + 1 < b.lines.size(); ++i) {
    if (SamePlace(b.lines[i], b.lines[i - 1]))
      gaps.push_back(b.lines[i].baseline - b.lines[i - 1].baseline);
  }
  const Line& last = b.lines.back();
  const Line& before = b.lines[b.lines.size() - 2];
  if (gaps.empty() || !SamePlace(last, before) || !HasLetter(last.Text())) return nullptr;
  std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
  return last.baseline - before.baseline > 1.5f * gaps[gaps.size() / 2] ? &last : nullptr;
}

// Whether a block belongs to the description of `term`: it starts in the
// term's column and its lines there all start clearly right of the term.
bool Describes(const TextBlock& b, const Line& term) {
  if (b.kind != BlockKind::kParagraph && b.kind != BlockKind::kListItem &&
      b.kind != BlockKind::kCode)
    return false;
  if (b.in_description || !SamePlace(b.lines.front(), term)) return false;
  return std::all_of(b.lines.begin(), b.lines.end(), [&](const Line& l) {
    return !SamePlace(l, term) || RightOf(l, term, kDescriptionIndent);
  });
}

float FirstWordWidth(const Line& l) {
  std::string text = l.Text();
  size_t end = text.find(' ');
  float width = l.box.x1 - StartX(l);
  if (end == std::string::npos || text.empty()) return width;
  return width * static_cast<float>(end) / static_cast<float>(text.size());
}

// A description opens with a paragraph that follows its term closely (within
// two of its own lines), and the term ended early: the paragraph's first
// word would have fitted after it, so it is not a line of that paragraph.
bool OpensDescription(const Line& term, const TextBlock& description) {
  if (description.kind != BlockKind::kParagraph) return false;
  const Line& first = description.lines.front();
  float right = term.box.x1;
  for (const Line& l : description.lines) right = std::max(right, l.box.x1);
  return first.box.y0 - term.box.y1 < 2 * first.box.Height() &&
         right - term.box.x1 > FirstWordWidth(first) + term.DominantSize();
}

struct OwnLineItem {
  size_t term;  // block index
  bool peeled;  // the term is the last line of that code block
  size_t end;   // one past the description's last block
};

std::vector<TextBlock> MarkOwnLineTerms(std::vector<TextBlock> blocks) {
  std::vector<TextBlock> out;
  for (size_t i = 0; i < blocks.size();) {
    std::vector<OwnLineItem> items;
    const Line* first_term = nullptr;
    bool long_description = false;
    for (size_t j = i; j < blocks.size();) {
      const Line* term = OwnLineTerm(blocks[j], items.empty());
      if (!term || (first_term && !SameTermLook(*first_term, *term))) break;
      size_t end = j + 1;
      if (end == blocks.size() || !Describes(blocks[end], *term) ||
          !OpensDescription(*term, blocks[end]))
        break;
      while (end < blocks.size() && Describes(blocks[end], *term)) ++end;
      for (size_t k = j + 1; k < end; ++k) long_description |= blocks[k].lines.size() > 1;
      items.push_back({j, term != &blocks[j].lines.front(), end});
      first_term = first_term ? first_term : term;
      j = end;
    }
    if (items.size() < 2 || !long_description) {
      out.push_back(std::move(blocks[i++]));
      continue;
    }
    for (const OwnLineItem& item : items) {
      TextBlock& b = blocks[item.term];
      if (item.peeled) {
        TextBlock term;
        term.page = b.lines.back().page;
        term.lines.push_back(b.lines.back());
        b.lines.pop_back();
        out.push_back(std::move(b));
        out.push_back(std::move(term));
      } else {
        out.push_back(std::move(b));
      }
      out.back().kind = BlockKind::kTerm;
      for (size_t k = item.term + 1; k < item.end; ++k) {
        blocks[k].in_description = true;
        out.push_back(std::move(blocks[k]));
      }
    }
    i = items.back().end;
  }
  return out;
}

}  // namespace

void MarkDefinitionLists(std::vector<TextBlock>& blocks) {
  blocks = MarkOwnLineTerms(
      MarkRunInTerms(SplitRunInItems(SplitTermsBesideDescriptions(std::move(blocks)))));
}

}  // namespace pdf
