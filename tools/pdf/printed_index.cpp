#include "printed_index.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace pdf {

namespace {

constexpr char kEnDash[] = "\xE2\x80\x93";
// Without a heading, a run this long of entry lines at the end is an index.
constexpr size_t kMinTrailingEntries = 10;

bool IsAlnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

size_t SkipSpacesBack(const std::string& t, size_t pos) {
  while (pos > 0 && t[pos - 1] == ' ') --pos;
  return pos;
}

size_t WordStart(const std::string& t, size_t end) {
  while (end > 0 && IsAlnum(t[end - 1])) --end;
  return end;
}

// The position before a range dash that ends at pos, or pos when none does.
size_t SkipDashBack(const std::string& t, size_t pos) {
  if (pos >= 1 && t[pos - 1] == '-') return pos - 1;
  if (pos >= 3 && t.compare(pos - 3, 3, kEnDash) == 0) return pos - 3;
  return pos;
}

int PageNamed(const std::string& t, size_t begin, size_t end, const PagesByLabel& pages) {
  if (begin == end) return -1;
  auto it = pages.find(Lower(t.substr(begin, end - begin)));
  return it == pages.end() ? -1 : it->second;
}

// The comma-separated page numbers that end the text, words before them or not.
std::vector<PageReference> TrailingReferences(const std::string& text, const PagesByLabel& pages) {
  std::vector<PageReference> refs;
  size_t pos = SkipSpacesBack(text, text.size());
  // An entry whose numbers go on in the next line ends in a comma.
  if (pos > 0 && text[pos - 1] == ',') pos = SkipSpacesBack(text, pos - 1);
  for (;;) {
    size_t end = pos, begin = WordStart(text, pos);
    int page = PageNamed(text, begin, end, pages);
    if (page < 0) break;
    size_t before = SkipSpacesBack(text, begin);
    if (size_t dash = SkipDashBack(text, before); dash != before) {
      size_t first_end = SkipSpacesBack(text, dash), first = WordStart(text, first_end);
      page = PageNamed(text, first, first_end, pages);
      if (page < 0) break;
      begin = first;
      before = SkipSpacesBack(text, first);
    }
    refs.push_back({begin, end, page});
    if (before == 0 || text[before - 1] != ',') break;
    pos = SkipSpacesBack(text, before - 1);
  }
  std::reverse(refs.begin(), refs.end());
  return refs;
}

bool HasLetter(const std::string& text, size_t end) {
  return std::any_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
  });
}

// An index set in columns may have been read as a table.
bool IsTextBlock(const TextBlock& b) {
  return b.kind == BlockKind::kParagraph || b.kind == BlockKind::kListItem ||
         b.kind == BlockKind::kHeading || b.kind == BlockKind::kTable;
}

// A block's lines; a table's cell by cell, column after column.
std::vector<Line> LinesOf(const TextBlock& b) {
  if (b.kind != BlockKind::kTable) return b.lines;
  std::vector<Line> out;
  for (size_t col = 0;; ++col) {
    bool any = false;
    for (const auto& row : b.table) {
      if (col >= row.size()) continue;
      any = true;
      out.insert(out.end(), row[col].begin(), row[col].end());
    }
    if (!any) return out;
  }
}

// "Index", "Index of names", "Subject index".
bool NamesIndex(const std::string& line) {
  std::string text = Lower(line);
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && IsAlnum(text[end])) ++end;
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return !words.empty() && (words.front() == "index" || words.back() == "index");
}

struct EntryCount {
  size_t entries = 0, lines = 0;
};

EntryCount CountEntries(const TextBlock& b, const PagesByLabel& pages) {
  EntryCount n;
  for (const Line& l : LinesOf(b)) {
    ++n.lines;
    if (!IndexReferences(l.Text(), pages).empty()) ++n.entries;
  }
  return n;
}

// A letter that heads a group of entries ("A", "B").
bool IsGroupLetter(const TextBlock& b) {
  return b.lines.size() == 1 && b.lines.front().Text().size() <= 2;
}

// The line with each page number a span of its own, linked to its page.
Line LinkReferences(const Line& line, const std::vector<PageReference>& refs) {
  Line out = line;
  out.spans.clear();
  size_t offset = 0;
  for (const Span& s : line.spans) {
    size_t begin = offset, end = offset + s.text.size(), cut = begin;
    auto emit = [&](size_t from, size_t to, int page) {
      if (from >= to) return;
      Span piece = s;
      piece.text = s.text.substr(from - begin, to - from);
      if (page >= 0) {
        piece.link.clear();
        piece.target_page = page;
        piece.target_y = 0;
      }
      out.spans.push_back(std::move(piece));
    };
    for (const PageReference& r : refs) {
      if (r.end <= cut || r.begin >= end) continue;
      size_t from = std::max(cut, r.begin), to = std::min(end, r.end);
      emit(cut, from, -1);
      emit(from, to, r.page);
      cut = to;
    }
    emit(cut, end, -1);
    offset = end;
  }
  return out;
}

// The index's blocks: a heading stays, other blocks give a paragraph per
// entry, a line of page numbers only continuing the entry above it.
std::vector<TextBlock> IndexBlocks(std::vector<TextBlock> region, const PagesByLabel& pages) {
  std::vector<TextBlock> out;
  for (TextBlock& b : region) {
    b.lines = LinesOf(b);
    for (Line& l : b.lines) l = LinkReferences(l, TrailingReferences(l.Text(), pages));
    if (b.kind == BlockKind::kHeading) {
      out.push_back(std::move(b));
      continue;
    }
    for (Line& l : b.lines) {
      std::string text = l.Text();
      // The title set into the first cell of an index read as a table.
      if (out.empty() && NamesIndex(text) && TrailingReferences(text, pages).empty()) {
        TextBlock& title = out.emplace_back();
        title.kind = BlockKind::kHeading;
        title.page = l.page;
        title.lines.push_back(std::move(l));
        continue;
      }
      if (!HasLetter(text, text.size()) && !out.empty() &&
          out.back().kind == BlockKind::kParagraph) {
        out.back().lines.push_back(std::move(l));
        continue;
      }
      TextBlock& entry = out.emplace_back();
      entry.page = l.page;
      entry.lines.push_back(std::move(l));
    }
  }
  return out;
}

// [start, stop) of the index under its heading, or an empty range.
std::pair<size_t, size_t> IndexUnderHeading(const std::vector<TextBlock>& blocks,
                                            const PagesByLabel& pages) {
  for (size_t start = blocks.size(); start-- > 0;) {
    const TextBlock& h = blocks[start];
    if (h.kind != BlockKind::kHeading || h.lines.size() != 1 || !NamesIndex(h.lines[0].Text()))
      continue;
    size_t stop = start + 1;
    EntryCount n;
    for (; stop < blocks.size() && IsTextBlock(blocks[stop]); ++stop) {
      const TextBlock& b = blocks[stop];
      if (b.kind == BlockKind::kHeading && b.level <= h.level) break;
      EntryCount c = CountEntries(b, pages);
      n.entries += c.entries;
      n.lines += c.lines;
    }
    // Sub-entries and group letters carry no numbers; most lines do.
    if (n.entries >= 3 && n.entries * 2 >= n.lines) return {start, stop};
    return {0, 0};
  }
  return {0, 0};
}

// [start, end of blocks) when the document ends in a run of entry lines.
std::pair<size_t, size_t> TrailingIndex(const std::vector<TextBlock>& blocks,
                                        const PagesByLabel& pages) {
  size_t start = blocks.size(), entries = 0;
  while (start > 0 && IsTextBlock(blocks[start - 1])) {
    const TextBlock& b = blocks[start - 1];
    EntryCount c = CountEntries(b, pages);
    if (!IsGroupLetter(b) && (b.kind == BlockKind::kHeading || c.entries * 5 < c.lines * 4)) break;
    entries += c.entries;
    --start;
  }
  if (entries < kMinTrailingEntries) return {0, 0};
  return {start, blocks.size()};
}

}  // namespace

PagesByLabel PagesByPrintedLabel(const std::vector<Page>& pages) {
  PagesByLabel out;
  for (const Page& p : pages) {
    out.emplace(Lower(p.label.empty() ? std::to_string(p.index + 1) : p.label), p.index);
  }
  return out;
}

std::vector<PageReference> IndexReferences(const std::string& text, const PagesByLabel& pages) {
  std::vector<PageReference> refs = TrailingReferences(text, pages);
  if (refs.empty() || !HasLetter(text, refs.front().begin)) return {};
  return refs;
}

std::vector<TextBlock> TakePrintedIndex(std::vector<TextBlock>& blocks, const PagesByLabel& pages) {
  auto [start, stop] = IndexUnderHeading(blocks, pages);
  if (start == stop) std::tie(start, stop) = TrailingIndex(blocks, pages);
  if (start == stop) return {};
  auto first = blocks.begin() + static_cast<std::ptrdiff_t>(start);
  auto last = blocks.begin() + static_cast<std::ptrdiff_t>(stop);
  std::vector<TextBlock> region(std::make_move_iterator(first), std::make_move_iterator(last));
  blocks.erase(first, last);
  return IndexBlocks(std::move(region), pages);
}

}  // namespace pdf
