#include "headings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "paragraphs.h"

namespace pdf {

namespace {

std::string BlockText(const TextBlock& b) {
  std::string out;
  for (const Line& l : b.lines) out += l.Text() + " ";
  return out;
}

// Style of a heading: size in half points, bold, and code font.
struct HeadingStyle {
  int half_points = 0;
  bool bold = false;
  bool mono = false;
  auto operator<=>(const HeadingStyle&) const = default;
};

// Size of a heading's first line. Code set inside a text heading ("Class:
// Error") is shrunk by browsers, so where the line mixes the two, its text
// spans alone give the size.
float HeadingSize(const TextBlock& b) {
  const Line& l = b.lines.front();
  Line text = l;
  std::erase_if(text.spans, [](const Span& s) { return (s.flags & kMonospace) != 0; });
  return text.spans.empty() ? l.DominantSize() : text.DominantSize();
}

HeadingStyle StyleOf(const TextBlock& b) {
  const Line& l = b.lines.front();
  return {static_cast<int>(std::lround(HeadingSize(b) * 2)), l.AllFlags(kBold),
          l.AllFlags(kMonospace)};
}

// A short paragraph, or a line or two of code (headings set in a code font).
bool IsShortBlock(const TextBlock& b) {
  return (b.kind == BlockKind::kParagraph && b.lines.size() <= 3) ||
         (b.kind == BlockKind::kCode && b.lines.size() <= 2);
}

bool LooksLikeHeading(const TextBlock& b, const BodyStyle& body, bool allow_bold_body) {
  if (!IsShortBlock(b)) return false;
  std::string text = BlockText(b);
  if (text.size() > 200) return false;
  float size = HeadingSize(b);
  if (size < 1.12f * body.size) {
    bool bold = std::all_of(b.lines.begin(), b.lines.end(),
                            [](const Line& l) { return l.AllFlags(kBold); });
    if (!bold || b.lines.size() > 2 || EndsSentence(text)) return false;
    // Bold code-font lines are headings (code is set regular); bold text at
    // body size only where the document does not use it for its paragraphs.
    bool mono = std::all_of(b.lines.begin(), b.lines.end(),
                            [](const Line& l) { return l.AllFlags(kMonospace); });
    if (!(mono && size >= 0.7f * body.size) && !(allow_bold_body && size >= 0.95f * body.size))
      return false;
  }
  // Last, as the dearest test: a bare number is no heading.
  return !HeadingKey(text).empty();
}

// Levels of text heading styles: by size, bold before regular.
std::map<HeadingStyle, int> RankTextStyles(std::vector<HeadingStyle> styles) {
  std::sort(styles.begin(), styles.end(), [](const HeadingStyle& a, const HeadingStyle& b) {
    return a.half_points != b.half_points ? a.half_points > b.half_points : a.bold > b.bold;
  });
  std::map<HeadingStyle, int> rank;
  int level = 0;
  for (const HeadingStyle& s : styles) {
    if (!rank.count(s)) rank[s] = std::min(6, ++level);
  }
  return rank;
}

// Bold lines at body size are headings only where they are rarer than the
// larger headings (those already found among them); otherwise they are the
// document's bold paragraphs.
bool BoldBodyLinesAreHeadings(const std::vector<TextBlock>& blocks, const BodyStyle& body) {
  size_t larger = 0, bold = 0;
  for (const TextBlock& b : blocks) {
    if (b.kind == BlockKind::kHeading || LooksLikeHeading(b, body, false)) {
      ++larger;
    } else if (LooksLikeHeading(b, body, true)) {
      ++bold;
    }
  }
  return bold <= larger;
}

// Whether more than a line's space parts a block from the next one on its
// page, as under a heading. A term is set tight against its definition; a
// label at the foot of a page (over notes moved away) heads nothing there.
bool SetOffBelow(const std::vector<TextBlock>& blocks, size_t i, const BodyStyle& body) {
  if (i + 1 == blocks.size()) return false;
  const TextBlock& next = blocks[i + 1];
  if (next.page != blocks[i].page || next.lines.empty() || next.kind == BlockKind::kHeading)
    return false;
  return next.lines.front().baseline - blocks[i].lines.back().baseline > 1.3f * body.leading;
}

// Byte length of a UTF-8 space other than ASCII (no-break, en to zero-width,
// narrow no-break, ideographic) starting at `i`, or 0: outlines and page
// text do not always agree on which space a title uses.
size_t UnicodeSpaceLength(const std::string& t, size_t i) {
  auto at = [&](size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
  if (at(i) == 0xC2 && at(i + 1) == 0xA0) return 2;
  if (at(i) == 0xE2 && at(i + 1) == 0x80 && (at(i + 2) <= 0x8B || at(i + 2) == 0xAF) &&
      at(i + 2) >= 0x80)
    return 3;
  if (at(i) == 0xE3 && at(i + 1) == 0x80 && at(i + 2) == 0x80) return 3;
  return 0;
}

// Whether `b` is a one-line block at the entry's target whose first spans
// spell the entry's title and more follows: a heading line that carries
// more than its title, such as a topic's name and its description
// ("Extract.factor   Extract or Replace Parts of a Factor").
bool TitleLeadsLineAtTarget(const TextBlock& b, const OutlineEntry& e, const std::string& key,
                            const BodyStyle& body) {
  if (b.kind != BlockKind::kParagraph || b.lines.size() != 1 || e.y < 0) return false;
  const Line& l = b.lines.front();
  if (l.box.y0 < e.y - 2 * body.leading || l.box.y0 > e.y + 3 * body.leading) return false;
  std::string text;
  for (size_t k = 0; k + 1 < l.spans.size(); ++k) {
    text += l.spans[k].text;
    std::string lead = HeadingKey(text);
    if (lead == key) return true;
    if (lead.size() >= key.size()) return false;
  }
  return false;
}

// The blocks matched to the outline's entries, and how those that are their
// title alone are set.
struct OutlineMatch {
  std::set<size_t> headings;
  std::set<HeadingStyle> listed_styles;
};

// Marks each entry's heading: a short block on the entry's target page (or
// a page next to it) whose text is the entry's title, else the line at the
// entry's target that opens with the title.
OutlineMatch MatchEntries(std::vector<TextBlock>& blocks, const BodyStyle& body,
                          const std::vector<OutlineEntry>& outline) {
  std::map<int, std::vector<size_t>> blocks_by_page;
  for (size_t i = 0; i < blocks.size(); ++i) blocks_by_page[blocks[i].page].push_back(i);
  OutlineMatch match;
  std::vector<std::optional<std::string>> keys(blocks.size());  // made on first use
  auto mark = [&](size_t i, int level) {
    blocks[i].kind = BlockKind::kHeading;
    blocks[i].level = std::min(6, level);
    match.headings.insert(i);
  };
  for (const OutlineEntry& e : outline) {
    std::string key = HeadingKey(e.title);
    if (key.empty() || e.page < 0) continue;
    bool found = false;
    for (int page : {e.page, e.page + 1, e.page - 1}) {
      for (size_t i : blocks_by_page[page]) {
        TextBlock& b = blocks[i];
        if (match.headings.count(i) || !IsShortBlock(b)) continue;
        if (!keys[i]) keys[i] = HeadingKey(BlockText(b));
        if (*keys[i] != key) continue;
        // Only a heading that is its title alone shows how listed headings
        // are set.
        match.listed_styles.insert(StyleOf(b));
        mark(i, e.level);
        found = true;
        break;
      }
      if (found) break;
    }
    if (found) continue;
    for (size_t i : blocks_by_page[e.page]) {
      if (match.headings.count(i) || !TitleLeadsLineAtTarget(blocks[i], e, key, body)) continue;
      mark(i, e.level);
      break;
    }
  }
  return match;
}

// Outlines are made from the headings down to some depth, so a heading the
// outline leaves out is one level deeper than its deepest entries, unless
// its title is listed elsewhere (its target page is off by more than a
// page). Such a heading is set like a listed one, or in a bold style no
// larger than any listed one (a level the outline does not reach) with
// space below it.
void MarkHeadingsLeftOut(std::vector<TextBlock>& blocks, const BodyStyle& body,
                         const std::vector<OutlineEntry>& outline, const OutlineMatch& match) {
  int deepest = 0;
  std::map<std::string, int> level_of_title;
  for (const OutlineEntry& e : outline) {
    deepest = std::max(deepest, e.level);
    level_of_title.emplace(HeadingKey(e.title), e.level);
  }
  int smallest_listed = std::numeric_limits<int>::max();
  for (const HeadingStyle& s : match.listed_styles)
    smallest_listed = std::min(smallest_listed, s.half_points);
  bool allow_bold = BoldBodyLinesAreHeadings(blocks, body);
  for (size_t i = 0; i < blocks.size(); ++i) {
    TextBlock& b = blocks[i];
    if (match.headings.count(i) || !LooksLikeHeading(b, body, allow_bold)) continue;
    HeadingStyle style = StyleOf(b);
    bool listed_style = match.listed_styles.count(style) && LooksLikeHeading(b, body, false);
    bool deeper_style =
        style.bold && style.half_points <= smallest_listed && SetOffBelow(blocks, i, body);
    if (!listed_style && !deeper_style) continue;
    auto listed = level_of_title.find(HeadingKey(BlockText(b)));
    b.kind = BlockKind::kHeading;
    b.level = std::min(6, listed != level_of_title.end() ? listed->second : deepest + 1);
  }
}

// Headings by the outline, when it matches at least half of its entries.
bool MatchOutline(std::vector<TextBlock>& blocks, const BodyStyle& body,
                  const std::vector<OutlineEntry>& outline) {
  OutlineMatch match = MatchEntries(blocks, body, outline);
  if (match.headings.size() * 2 < outline.size()) return false;
  MarkHeadingsLeftOut(blocks, body, outline, match);
  return true;
}

}  // namespace

std::string HeadingKey(const std::string& text) {
  static const std::regex number(R"(^\s*(\d+(\.\d+)*|[IVXLC]+\.|[A-Z](\.\d+)+)\.?\s+)");
  std::string t = std::regex_replace(text, number, "", std::regex_constants::format_first_only);
  std::string key;
  for (size_t i = 0; i < t.size(); ++i) {
    auto c = static_cast<unsigned char>(t[i]);
    if (size_t skip = UnicodeSpaceLength(t, i)) {
      i += skip - 1;
    } else if (std::isalnum(c) || c >= 0x80) {
      key += static_cast<char>(std::tolower(c));
    }
  }
  return key;
}

void MarkHeadings(std::vector<TextBlock>& blocks, const BodyStyle& body,
                  const std::vector<OutlineEntry>& outline) {
  if (outline.size() >= 2 && MatchOutline(blocks, body, outline)) return;
  bool allow_bold = BoldBodyLinesAreHeadings(blocks, body);
  std::vector<HeadingStyle> text_styles;
  for (const TextBlock& b : blocks) {
    if (LooksLikeHeading(b, body, allow_bold) && !StyleOf(b).mono)
      text_styles.push_back(StyleOf(b));
  }
  std::map<HeadingStyle, int> rank = RankTextStyles(text_styles);
  // Code fonts are set at sizes of their own (browsers shrink them), so a
  // code-font heading goes one level below the text heading before it.
  std::vector<int> levels(blocks.size(), 0);
  int last_text_level = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!LooksLikeHeading(blocks[i], body, allow_bold)) continue;
    HeadingStyle style = StyleOf(blocks[i]);
    levels[i] = style.mono ? std::min(6, last_text_level + 1) : rank[style];
    if (!style.mono) last_text_level = levels[i];
  }
  // A heading straight followed by a heading above its level, or by the end
  // of the document, heads nothing: it is a label whose content went
  // elsewhere, such as the rubric over a chapter's notes.
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (levels[i] == 0) continue;
    if (i + 1 == blocks.size() || (levels[i + 1] && levels[i + 1] < levels[i])) continue;
    blocks[i].kind = BlockKind::kHeading;
    blocks[i].level = levels[i];
  }
}

}  // namespace pdf
