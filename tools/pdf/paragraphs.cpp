#include "paragraphs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "hyphenation.h"
#include "lists.h"
#include "text_measures.h"
#include "xml_text.h"

namespace pdf {

namespace {

// Monospace lines set this much larger than the body (a factor) are
// headings in a code font, not code.
constexpr float kCodeHeadingScale = 1.1f;
// A code block goes on over a baseline step of up to this many line steps:
// its own blank lines.
constexpr float kCodeBlankLinesStep = 2.6f;
// Inline code wrapped onto a line of its own may be set smaller than the
// running text, down to this factor of its size.
constexpr float kInlineCodeScale = 0.8f;
// A baseline step wider than this many line steps sets a paragraph apart.
constexpr float kParagraphGapStep = 1.4f;
// The room a line may leave at its end beyond the next line's first word
// (ems) without ending early: the printer's slack, jittered line ends, long
// words held over.
constexpr float kLineEndSlackEm = 1.5f;
// Mid-sentence, only a line ending further from the column's edge than this
// share of the column's width ends its paragraph.
constexpr float kFarFromEdgeShare = 0.4f;
// A line indented this much more than the line above (ems) is set in: a
// first-line indent, or a list item's text under its marker.
constexpr float kIndentEm = 0.8f;
// A line starting this close to the column's left edge (ems) is not
// indented.
constexpr float kFlushLeftEm = 0.5f;
// A line ending this close to its column's right edge (ems) runs to the
// column's end: the text went on past the break.
constexpr float kRunsToEndEm = 3;
// Lines whose sizes differ by less than this (points) are set alike for
// one paragraph: more than kSameSizePt, because a line's size is that of
// its longest run, and a line holding a formula or words of another script,
// set in their own fonts, may stand up to 0.8 pt off the text's size.
constexpr float kParagraphSizeSlackPt = 0.8f;

// A first-line indent is at most this many ems.
constexpr float kMaxFirstLineIndentEm = 3;

bool IsFirstLineIndent(float indent, float em) {
  return indent > kIndentEm * em && indent < kMaxFirstLineIndentEm * em;
}

bool AlikeInSize(float a, float b) {
  return std::abs(a - b) < kParagraphSizeSlackPt;
}

// Where the lines of one column of one page start and end.
struct ColumnEdges {
  float left = 0, right = 0;
  bool exact_left = false;   // most lines start at the same x (indents visible)
  bool exact_right = false;  // most lines end at the same x (justified text)
};

std::map<int, ColumnEdges> MeasureColumns(const std::vector<Line>& page) {
  std::map<int, std::vector<const Line*>> by_column;
  for (const Line& l : page) by_column[l.column].push_back(&l);
  std::map<int, ColumnEdges> out;
  for (auto& [column, lines] : by_column) {
    // The 10th percentile of the starts and the 80th of the ends, so that a
    // code line running into the margin or a centred title does not move
    // the edges.
    std::vector<float> starts, ends;
    for (const Line* l : lines) {
      starts.push_back(l->box.x0);
      ends.push_back(l->box.x1);
    }
    std::sort(starts.begin(), starts.end());
    std::sort(ends.begin(), ends.end());
    ColumnEdges e;
    e.left = starts[starts.size() / 10];
    e.right = ends[ends.size() * 8 / 10];
    size_t at_left = std::count_if(starts.begin(), starts.end(),
                                   [&](float x) { return std::abs(x - e.left) < kAtEdgePt; });
    e.exact_left = at_left * 2 >= starts.size();
    size_t at_right = std::count_if(ends.begin(), ends.end(),
                                    [&](float x) { return std::abs(x - e.right) < kAtEdgePt; });
    e.exact_right = at_right * 2 >= ends.size();
    out[column] = e;
  }
  return out;
}

// How far the line's text opens parentheses (negative where it closes more).
int ParenthesisBalance(const Line& l) {
  int depth = 0;
  for (const Span& s : l.spans) {
    depth += static_cast<int>(std::count(s.text.begin(), s.text.end(), '(')) -
             static_cast<int>(std::count(s.text.begin(), s.text.end(), ')'));
  }
  return depth;
}

// Whether a text opens a comment of a programming language.
bool OpensComment(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  for (const char* mark : {"//", "/*", "#"}) {
    if (text.compare(start, std::char_traits<char>::length(mark), mark) == 0) return true;
  }
  return false;
}

// Whether the line is code whose comment is set in a roman font: it opens
// in the code font and its first run outside it opens a comment, or
// follows a comment mark set in the code font ("x = 1; /* one */").
bool IsCodeWithRomanComment(const Line& l) {
  const Span* code = nullptr;
  for (const Span& s : l.spans) {
    if (s.text.find_first_not_of(' ') == std::string::npos) continue;
    if (s.flags & kMonospace) {
      code = &s;
      continue;
    }
    if (!code) return false;
    std::string before = code->text;
    while (!before.empty() && before.back() == ' ') before.pop_back();
    std::string last = before.substr(before.find_last_of(' ') + 1);
    return OpensComment(s.text) || last == "//" || last == "/*" || last == "#";
  }
  return false;
}

bool IsMono(const Line& l) {
  return l.AllFlags(kMonospace);
}
bool IsBold(const Line& l) {
  return l.AllFlags(kBold);
}

// The size of the line's running text: its longest run outside the code
// font (inline code is often set smaller), else its usual size.
float TextSize(const Line& l) {
  const Span* longest = nullptr;
  for (const Span& s : l.spans) {
    bool text = !(s.flags & kMonospace) && s.text.find_first_not_of(' ') != std::string::npos;
    if (text && (!longest || s.text.size() > longest->text.size())) longest = &s;
  }
  return longest ? longest->size : l.DominantSize();
}

float FirstWordWidth(const Line& l) {
  std::string text = l.Text();
  size_t first = text.find(' ');
  if (first == std::string::npos || text.empty()) return l.box.Width();
  return l.box.Width() * static_cast<float>(first) / static_cast<float>(text.size());
}

// Whether the block's text leaves a typographic quotation open.
bool InsideQuotation(const TextBlock& b) {
  int open = 0;
  for (const Line& l : b.lines) {
    std::string text = l.Text();
    for (size_t i = 0; i + 2 < text.size(); ++i) {
      if (text.compare(i, 3, "\xE2\x80\x9C") == 0) ++open;
      if (text.compare(i, 3, "\xE2\x80\x9D") == 0) --open;
    }
  }
  return open > 0;
}

bool StartsLower(const std::string& text) {
  unsigned char c = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  return (c >= 'a' && c <= 'z') || c == ',' || c == ';' || c == ')';
}

// Whether the line opens in lower case outside the code font: after a
// sentence end, a sentence going on (an abbreviation's full stop). A name in
// the code font (a function's return type, say) starts in lower case
// whatever comes before it.
bool OpensInLowerCaseText(const Line& l) {
  for (const Span& s : l.spans) {
    size_t start = s.text.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    return !(s.flags & kMonospace) && StartsLower(s.text.substr(start));
  }
  return false;
}

class BlockBuilder {
 public:
  explicit BlockBuilder(const BodyStyle& body) : body_(body) {}

  void AddPage(std::vector<Line> lines, std::vector<TextBlock> placed) {
    edges_ = MeasureColumns(lines);
    std::sort(placed.begin(), placed.end(),
              [](const TextBlock& a, const TextBlock& b) { return a.box.y0 < b.box.y0; });
    size_t next = 0;
    for (Line& l : lines) {
      while (next < placed.size() && placed[next].box.y1 <= l.box.y0 + 1) {
        AddPlaced(std::move(placed[next++]));
      }
      AddLine(std::move(l));
    }
    while (next < placed.size()) AddPlaced(std::move(placed[next++]));
    prev_edges_ = edges_;
  }

  std::vector<TextBlock> Take() { return std::move(blocks_); }

 private:
  void AddPlaced(TextBlock block) {
    blocks_.push_back(std::move(block));
    last_ = nullptr;
  }

  void AddLine(Line line) {
    if (last_ && Continues(*last_, line)) {
      if (!IsCode(line) && !CommentInCode(*last_, line))
        blocks_.back().kind = BlockKind::kParagraph;
      open_parentheses_ += ParenthesisBalance(line);
      blocks_.back().lines.push_back(std::move(line));
    } else {
      open_parentheses_ = ParenthesisBalance(line);
      TextBlock b;
      b.kind = IsCode(line) ? BlockKind::kCode : BlockKind::kParagraph;
      b.page = line.page;
      b.lines.push_back(std::move(line));
      blocks_.push_back(std::move(b));
    }
    last_ = &blocks_.back().lines.back();
  }

  // Monospace set larger than the body, or all bold, is a heading in a
  // code font.
  bool IsCode(const Line& l) const {
    return (IsMono(l) || IsCodeWithRomanComment(l)) && !IsBold(l) &&
           l.DominantSize() < kCodeHeadingScale * body_.size;
  }

  float LeadingFor(float size) const {
    return AlikeInSize(size, body_.size) ? body_.leading : kUsualLeadingEm * size;
  }

  bool Continues(const Line& p, const Line& n) const {
    if (blocks_.back().kind == BlockKind::kCode) return ContinuesCode(p, n);
    if (IsBold(p) != IsBold(n)) return false;
    // A code-font line inside running text is measured by the text's size.
    const Line& text = IsCode(p) ? blocks_.back().lines.front() : p;
    float size = TextSize(text);
    float n_size = TextSize(n);
    bool same_column = p.page == n.page && p.column == n.column;
    // Running text goes on into a line wholly in the code font (often set a
    // little smaller) only mid-sentence at the usual leading: a long name
    // wrapped onto a line of its own.
    if (IsCode(n)) {
      return same_column && n_size > kInlineCodeScale * size &&
             n_size < size + kParagraphSizeSlackPt && WrapsMidSentence(p, n);
    }
    if (!AlikeInSize(size, n_size)) return false;
    if (IsMono(p) != IsMono(n) && !IsCode(p)) return false;
    if (StartsWithListMarker(n.Text()) && !IsWrappedMarker(p, n)) return false;
    if (!same_column) return ContinuesAcrossBreak(p, n);
    float d = n.baseline - p.baseline;
    if (d <= kSideBySideRowEm * size || d > kParagraphGapStep * LeadingFor(size)) return false;
    // A word cut at the line's end goes on whatever the next line's indent
    // (a hanging indent under a run-in term, say).
    if (!WordBeforeHyphen(p.Text()).empty() && StartsLower(n.Text())) return true;
    return !EndsShort(p, n, size) && !OpensIndented(p, n, size);
  }

  // Whether `n` goes on the code block that `p` ends: a code line of the
  // same size below it (blank lines included), or the text of a paragraph
  // that opened with a long name in the code font on a line of its own,
  // going on in lower case where it would not fit.
  bool ContinuesCode(const Line& p, const Line& n) const {
    bool same_column = p.page == n.page && p.column == n.column;
    if (CommentInCode(p, n)) return true;
    if (!IsCode(n)) {
      return blocks_.back().lines.size() == 1 && same_column && StartsLower(n.Text()) &&
             WrapsMidSentence(p, n);
    }
    float size = TextSize(p);
    if (!AlikeInSize(size, TextSize(n))) return false;
    float d = n.baseline - p.baseline;
    return !same_column || (d > 0 && d < kCodeBlankLinesStep * LeadingFor(size));
  }

  // Whether `p`, followed by `n` in its column, ends its paragraph short: a
  // line that ends a sentence early although the next word would have
  // fitted, or one ending a sentence short of the edge in justified text,
  // where only a paragraph's last line falls short; mid-sentence only a line
  // ending far from the column's edge does (a little early is the printer's
  // slack: jittered line ends, long words held over). `em` is the text's
  // size.
  bool EndsShort(const Line& p, const Line& n, float em) const {
    const ColumnEdges& e = edges_.at(n.column);
    float free = e.right - p.box.x1;
    bool sentence_end = EndsSentence(p.Text());
    if (sentence_end && e.exact_right && free > kLineEndSlackEm * em) return true;
    return free > FirstWordWidth(n) + kLineEndSlackEm * em &&
           (sentence_end || free > kFarFromEdgeShare * (e.right - e.left));
  }

  // Whether `n` opens a paragraph with a first-line indent under `p`. A list
  // item's hanging indent is none, nor is the indent of a parenthesis going
  // on (a function's arguments set under its name), nor the x where the
  // description beside a term on `p` goes on. After a paragraph of one
  // line, itself set in at the first-line indent, a line set in as far
  // opens the next (a deeper indent, a description's, is no first-line
  // indent).
  bool OpensIndented(const Line& p, const Line& n, float em) const {
    const ColumnEdges& e = edges_.at(n.column);
    if (!e.exact_left) return false;
    if (blocks_.back().lines.size() == 1 && EndsSentence(p.Text()) &&
        IsFirstLineIndent(p.box.x0 - e.left, em) && std::abs(n.box.x0 - p.box.x0) < kAtEdgePt) {
      return true;
    }
    return n.box.x0 > e.left + kIndentEm * em && p.box.x0 < e.left + kFlushLeftEm * em &&
           !StartsWithListMarker(p.Text()) && open_parentheses_ <= 0 &&
           RunSetApartAt(p, n.box.x0, em) == 0;
  }

  // Whether `n` is a comment line of the code block that `p` ends, set in a
  // roman font: it opens a comment at the code's size, at most a blank line
  // below.
  bool CommentInCode(const Line& p, const Line& n) const {
    if (blocks_.back().kind != BlockKind::kCode || IsCode(n) || IsBold(n) ||
        !OpensComment(n.Text()))
      return false;
    float size = TextSize(p);
    float d = n.baseline - p.baseline;
    return p.page == n.page && p.column == n.column && AlikeInSize(size, TextSize(n)) && d > 0 &&
           d < kCodeBlankLinesStep * LeadingFor(size);
  }

  // Whether `p` breaks off mid-sentence where `n`'s first word would not have
  // fitted, and `n` follows it at the usual leading (same column).
  bool WrapsMidSentence(const Line& p, const Line& n) const {
    float size = std::max(p.DominantSize(), n.DominantSize());
    float d = n.baseline - p.baseline;
    if (d <= kSideBySideRowEm * size || d > kParagraphGapStep * LeadingFor(size) ||
        EndsSentence(p.Text())) {
      return false;
    }
    return edges_.at(p.column).right - p.box.x1 <= FirstWordWidth(n) + kLineEndSlackEm * size;
  }

  // Whether `n`, which opens like a list item ("1. The ...", "* would"), is
  // the next line of the block instead: a number or a symbol wrapped from
  // the full line before, which broke off mid-sentence. In a list item it
  // is set at the item's text indent, right of where the item's marker
  // begins; a paragraph that opens with no marker is no list item to end.
  bool IsWrappedMarker(const Line& p, const Line& n) const {
    const Line& first = blocks_.back().lines.front();
    bool indented = n.box.x0 > first.box.x0 + kIndentEm * n.DominantSize();
    return p.page == n.page && p.column == n.column &&
           (indented || !StartsWithListMarker(first.Text())) && WrapsMidSentence(p, n);
  }

  // A paragraph does not end inside a quotation: a sentence end within it
  // ("... does not exist. Please ...") goes on over the break.
  bool ContinuesAcrossBreak(const Line& p, const Line& n) const {
    std::string text = p.Text();
    if (text.back() == '-') return StartsLower(n.Text()) || InsideQuotation(blocks_.back());
    if (EndsSentence(text)) return OpensInLowerCaseText(n) || InsideQuotation(blocks_.back());
    const auto& edges = p.page == n.page ? edges_ : prev_edges_;
    auto it = edges.find(p.column);
    if (it == edges.end()) return StartsLower(n.Text());
    return it->second.right - p.box.x1 < kRunsToEndEm * p.DominantSize() || StartsLower(n.Text());
  }

  BodyStyle body_;
  int open_parentheses_ = 0;  // left open by the last block's text so far
  std::map<int, ColumnEdges> edges_, prev_edges_;
  std::vector<TextBlock> blocks_;
  const Line* last_ = nullptr;
};

}  // namespace

size_t RunSetApartAt(const Line& l, float x, float em) {
  for (size_t k = 1; k < l.spans.size(); ++k) {
    const Box& run = l.spans[k].box;
    if (std::abs(run.x0 - x) < kAtEdgePt && run.x0 - l.spans[k - 1].box.x1 > kWideWordGapEm * em)
      return k;
  }
  return 0;
}

bool EndsSentence(const std::string& text) {
  size_t i = text.find_last_not_of(" \"')]\xE2\x80\x9D\x99");
  if (i == std::string::npos) return false;
  char c = text[i];
  if (c == '.' || c == '!' || c == '?' || c == ':') return true;
  // The full stops and question marks of other scripts, perhaps before a
  // CJK closing quote or bracket.
  static constexpr std::u32string_view kClosing = U"\u300D\u300F\uFF09";
  static constexpr std::u32string_view kEnds = U"\u3002\uFF01\uFF1F\uFF0E\uFF1A\u061F\u06D4\u0964";
  for (size_t end = text.size(); end > 0;) {
    size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    size_t pos = start;
    char32_t last = doc::NextCodePoint(text, pos);
    if (last == ' ' || kClosing.find(last) != std::u32string_view::npos) {
      end = start;
      continue;
    }
    return kEnds.find(last) != std::u32string_view::npos;
  }
  return false;
}

std::vector<TextBlock> BuildBlocks(std::vector<PageLayout> pages, const BodyStyle& body) {
  BlockBuilder builder(body);
  for (PageLayout& page : pages) builder.AddPage(std::move(page.lines), std::move(page.placed));
  return builder.Take();
}

}  // namespace pdf
