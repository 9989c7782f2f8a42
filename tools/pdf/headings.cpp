#include "headings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "paragraphs.h"
#include "section_numbers.h"

namespace pdf {

namespace {

// Baselines of one heading's lines lie at most this far apart (in ems of
// its size); a heading's space below is more.
constexpr float kHeadingLineGapEm = 1.5f;

std::string BlockText(const TextBlock& b) {
  std::string out;
  for (const Line& l : b.lines) out += l.Text() + " ";
  return out;
}

// Style of a heading: size in half points, bold, italic and code font.
struct HeadingStyle {
  int half_points = 0;
  bool bold = false;
  bool mono = false;
  bool italic = false;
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
          l.AllFlags(kMonospace), l.AllFlags(kItalic)};
}

// A short paragraph, or a line or two of code (headings set in a code font).
bool IsShortBlock(const TextBlock& b) {
  return (b.kind == BlockKind::kParagraph && b.lines.size() <= 3) ||
         (b.kind == BlockKind::kCode && b.lines.size() <= 2);
}

// Text opening with a bullet or a dash: a list item's or an option's
// fragment ("• …", "-a, --add"), never a heading.
bool OpensWithMark(const std::string& text) {
  static const std::regex mark(
      "^\\s*([-+*]|\xE2\x80[\x93\x94\xA2\xA3]|\xC2\xB7|\xE2\x96[\xAA\xBA]|\xE2\x97\xA6)");
  return std::regex_search(text, mark);
}

bool LooksLikeHeading(const TextBlock& b, const BodyStyle& body, bool allow_bold_body) {
  if (!IsShortBlock(b)) return false;
  std::string text = BlockText(b);
  if (text.size() > 200 || OpensWithMark(text)) return false;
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
  // Last, as the dearest test: a bare number, or a letter alone (an index's
  // letter group), is no heading.
  return HeadingKey(text).size() > 1;
}

// Levels of text heading styles: by size, bold before regular, upright
// before italic.
std::map<HeadingStyle, int> RankTextStyles(std::vector<HeadingStyle> styles) {
  std::sort(styles.begin(), styles.end(), [](const HeadingStyle& a, const HeadingStyle& b) {
    if (a.half_points != b.half_points) return a.half_points > b.half_points;
    return a.bold != b.bold ? a.bold > b.bold : a.italic < b.italic;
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

// Letters all capitals (at least three): a heading in capitals or small
// capitals ("1 INTRODUCTION").
bool InCapitals(const std::string& text) {
  size_t letters = 0;
  for (unsigned char c : text) {
    if (std::islower(c)) return false;
    if (std::isupper(c)) ++letters;
  }
  return letters >= 3;
}

// A short block set apart from the body (bold, italic, larger or in
// capitals) that could be a numbered heading, not a sentence.
bool MayBeNumberedHeading(const TextBlock& b, const BodyStyle& body) {
  bool text_block = b.kind == BlockKind::kParagraph || b.kind == BlockKind::kHeading;
  if (!text_block || b.lines.size() > 2) return false;
  std::string text = BlockText(b);
  size_t last = text.find_last_not_of(' ');
  if (text.size() > 160 || last == std::string::npos || std::strchr(".,;:", text[last]))
    return false;
  auto all = [&](std::uint8_t flag) {
    return std::all_of(b.lines.begin(), b.lines.end(),
                       [&](const Line& l) { return l.AllFlags(flag); });
  };
  if (all(kMonospace)) return false;
  return all(kBold) || all(kItalic) || HeadingSize(b) >= 1.12f * body.size || InCapitals(text);
}

// The level of each block that is a numbered heading (its number's depth),
// else 0. Numbers must count up through the document: a bold line that
// happens to open with a number is no section. A single number is no
// evidence.
std::vector<int> NumberedHeadingLevels(const std::vector<TextBlock>& blocks,
                                       const BodyStyle& body) {
  std::vector<std::optional<SectionNumber>> numbers(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (MayBeNumberedHeading(blocks[i], body))
      numbers[i] = ParseSectionNumber(BlockText(blocks[i]));
  }
  std::vector<bool> counted = CountingUp(numbers);
  std::vector<int> levels(blocks.size(), 0);
  if (std::count(counted.begin(), counted.end(), true) < 2) return levels;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (counted[i]) levels[i] = std::min(6, numbers[i]->Depth());
  }
  return levels;
}

// Numbered headings an outline leaves out (the first sections set on
// coloured bands, where only later ones are listed) count up with the
// listed ones and take the level listed headings of their depth have.
void MarkNumberedHeadingsLeftOut(std::vector<TextBlock>& blocks, const BodyStyle& body,
                                 const std::set<size_t>& listed) {
  std::vector<int> depths = NumberedHeadingLevels(blocks, body);
  std::map<int, int> level_of_depth;
  for (size_t i : listed) {
    if (depths[i]) level_of_depth.emplace(depths[i], blocks[i].level);
  }
  if (level_of_depth.empty()) return;
  auto [known_depth, known_level] = *level_of_depth.begin();
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!depths[i] || listed.count(i)) continue;
    auto same_depth = level_of_depth.find(depths[i]);
    blocks[i].kind = BlockKind::kHeading;
    blocks[i].level = same_depth != level_of_depth.end()
                          ? same_depth->second
                          : std::clamp(known_level + depths[i] - known_depth, 1, 6);
  }
}

// Where sections are numbered, the lines between the title and the first
// numbered heading set in a style of their own (authors, addresses, a
// date) start no section. The title is the first candidate; its second
// line is set like it.
void DropFrontMatter(const std::vector<TextBlock>& blocks, const std::vector<int>& levels,
                     const std::map<HeadingStyle, int>& numbered_styles,
                     std::vector<bool>& heading_like) {
  auto numbered = std::find_if(levels.begin(), levels.end(), [](int l) { return l != 0; });
  if (numbered == levels.end()) return;
  auto end = static_cast<size_t>(numbered - levels.begin());
  size_t title = 0;
  while (title < end && !heading_like[title]) ++title;
  for (size_t i = title + 1; i < end; ++i) {
    if (!heading_like[i]) continue;
    HeadingStyle style = StyleOf(blocks[i]);
    if (!numbered_styles.count(style) && style != StyleOf(blocks[title])) heading_like[i] = false;
  }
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
  MarkNumberedHeadingsLeftOut(blocks, body, match.headings);
  return true;
}

// Joins a heading block to the next when that one goes on in the same
// style and level at the next line's distance, unnumbered: a title whose
// lines the paragraphs pass parted. `levels` goes along.
void JoinSplitHeadings(std::vector<TextBlock>& blocks, std::vector<int>& levels) {
  for (size_t i = 0; i + 1 < blocks.size();) {
    TextBlock& b = blocks[i];
    const TextBlock& next = blocks[i + 1];
    bool goes_on = levels[i] && levels[i + 1] == levels[i] && next.page == b.page &&
                   StyleOf(next) == StyleOf(b) && !ParseSectionNumber(BlockText(next));
    float gap = goes_on ? next.lines.front().baseline - b.lines.back().baseline : 0;
    goes_on = goes_on && gap > 0 && gap <= kHeadingLineGapEm * HeadingSize(b);
    if (!goes_on) {
      ++i;
      continue;
    }
    b.lines.insert(b.lines.end(), next.lines.begin(), next.lines.end());
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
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
  // Numbered headings first: their numbers give their levels, and their
  // styles show how the document sets its unnumbered ones.
  std::vector<int> levels = NumberedHeadingLevels(blocks, body);
  std::map<HeadingStyle, int> numbered_style_level;
  int largest_numbered = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (levels[i] == 0) continue;
    numbered_style_level.emplace(StyleOf(blocks[i]), levels[i]);
    largest_numbered = std::max(largest_numbered, StyleOf(blocks[i]).half_points);
  }
  bool allow_bold = BoldBodyLinesAreHeadings(blocks, body);
  // Unnumbered headings: set larger than the body (or bold where the
  // document does not use bold for its paragraphs); those set like a
  // numbered heading take its level.
  std::vector<bool> heading_like(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i)
    heading_like[i] = levels[i] == 0 && LooksLikeHeading(blocks[i], body, allow_bold);
  DropFrontMatter(blocks, levels, numbered_style_level, heading_like);
  auto unnumbered = [&](size_t i) { return heading_like[i]; };
  std::vector<HeadingStyle> text_styles;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!unnumbered(i)) continue;
    HeadingStyle style = StyleOf(blocks[i]);
    if (!style.mono && !numbered_style_level.count(style)) text_styles.push_back(style);
  }
  std::map<HeadingStyle, int> rank = RankTextStyles(text_styles);
  // A title set larger than the numbered headings stands above them.
  bool title_above = std::any_of(text_styles.begin(), text_styles.end(), [&](const auto& s) {
    return !numbered_style_level.empty() && s.half_points > largest_numbered;
  });
  if (title_above) {
    for (int& level : levels) level = level ? std::min(6, level + 1) : 0;
    for (auto& [style, level] : numbered_style_level) level = std::min(6, level + 1);
  }
  // Code fonts are set at sizes of their own (browsers shrink them), so a
  // code-font heading goes one level below the text heading before it.
  int last_text_level = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    bool numbered = levels[i] != 0;
    if (!numbered && !unnumbered(i)) continue;
    HeadingStyle style = StyleOf(blocks[i]);
    if (!numbered) {
      auto numbered_like = numbered_style_level.find(style);
      levels[i] = style.mono                                    ? std::min(6, last_text_level + 1)
                  : numbered_like != numbered_style_level.end() ? numbered_like->second
                                                                : rank[style];
    }
    if (!style.mono) last_text_level = levels[i];
  }
  JoinSplitHeadings(blocks, levels);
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
