#include "document_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "hyphenation.h"
#include "lists.h"
#include "text_measures.h"
#include "text_scripts.h"
#include "xml_text.h"

namespace pdf {

namespace {

constexpr char kSoftHyphen[] = "\xC2\xAD";
constexpr size_t kNoAnchor = static_cast<size_t>(-1);  // a block index no anchor has

doc::Marks MarksOf(std::uint8_t flags, BlockKind kind) {
  doc::Marks m = 0;
  if ((flags & kBold) && kind != BlockKind::kHeading) m |= doc::kStrong;
  if (flags & kItalic) m |= doc::kEmphasis;
  if ((flags & kMonospace) && kind != BlockKind::kHeading) m |= doc::kCode;
  if (flags & kSuperscript) m |= doc::kSuperscript;
  if (flags & kSubscript) m |= doc::kSubscript;
  return m;
}

void EraseAll(std::string& s, const std::string& what) {
  for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i))
    s.erase(i, what.size());
}

class Builder {
 public:
  Builder(const PdfContent& content, std::vector<TextBlock>& blocks,
          const std::vector<TextBlock>& index, const HyphenationHabit& hyphenation)
      : content_(content), blocks_(blocks), index_(index), hyphenation_(hyphenation) {
    PlaceAnchors();
    for (const Page& page : content_.pages) {
      for (size_t k = 0; k < page.notes.size(); ++k) {
        note_ids_[{page.index, page.notes[k].marker}] =
            "note-" + std::to_string(page.index + 1) + "-" + std::to_string(k + 1);
      }
    }
  }

  doc::Document Build() {
    doc::Document d;
    for (size_t i = 0; i < blocks_.size();) {
      const TextBlock& b = blocks_[i];
      MarkPageStart(b.page, d.blocks);
      if (b.kind == BlockKind::kListItem) {
        d.blocks.push_back({BuildList(i, b.level)});
        continue;
      }
      if (b.kind == BlockKind::kTerm) {
        d.blocks.push_back({BuildDefinitionList(i, d)});
        continue;
      }
      AddBlock(b, i, d.blocks, d);
      ++i;
    }
    for (const TextBlock& b : index_) {
      doc::Inlines content = InlinesOf(b, kNoAnchor, false);
      if (b.kind == BlockKind::kHeading) {
        d.index.push_back({doc::Heading{b.level, std::move(content)}});
      } else {
        d.index.push_back({doc::Paragraph{std::move(content)}});
      }
    }
    AddNotes(d);
    SetMetadata(d);
    return d;
  }

 private:
  // The marker of a page that begins here: the first time a block or a
  // table row reaches past the pages marked so far.
  std::optional<doc::Block> PageStart(int page) {
    if (page <= page_) return std::nullopt;
    page_ = page;
    const std::string& label = content_.pages[static_cast<size_t>(page)].label;
    return doc::Block{doc::PageBreak{label.empty() ? std::to_string(page + 1) : label}};
  }

  // Every internal link target gets an anchor at the first block that
  // reaches down to the target position on its page.
  void PlaceAnchors() {
    std::map<int, std::vector<size_t>> by_page;
    for (size_t i = 0; i < blocks_.size(); ++i) {
      if (!blocks_[i].lines.empty()) by_page[blocks_[i].page].push_back(i);
    }
    // The printed index links into the text as the text does.
    auto place = [&](const TextBlock& b) {
      for (const Line& l : b.lines) {
        for (const Span& s : l.spans) {
          if (s.target_page < 0) continue;
          auto key = std::make_pair(s.target_page, static_cast<int>(s.target_y));
          if (target_anchor_.count(key)) continue;
          auto it = by_page.find(s.target_page);
          if (it == by_page.end()) continue;
          size_t at = it->second.back();
          for (size_t i : it->second) {
            if (blocks_[i].lines.back().box.y1 >= s.target_y - 2) {
              at = i;
              break;
            }
          }
          auto [pos, fresh] = block_anchor_.emplace(at, "p" + std::to_string(at));
          target_anchor_[key] = pos->second;
        }
      }
    };
    for (const TextBlock& b : blocks_) place(b);
    for (const TextBlock& b : index_) place(b);
  }

  // Footnotes become notes; one that no marker in the text calls is linked
  // from the end of the document, so that its text is not lost.
  void AddNotes(doc::Document& d) {
    for (const Page& page : content_.pages) {
      for (const PageNote& note : page.notes) {
        TextBlock text;
        text.lines = note.lines;
        std::string id = note_ids_.at({page.index, note.marker});
        d.notes.push_back(
            {id, doc::NoteKind::kFootnote, {{doc::Paragraph{InlinesOf(text, kNoAnchor, false)}}}});
        if (!referenced_.count(id))
          d.blocks.push_back({doc::Paragraph{{{doc::NoteRef{id}, 0, {}}}}});
      }
    }
  }

  // The note a raised marker calls, or empty.
  std::string NoteCalledBy(const Span& s, int page) const {
    if (!(s.flags & kSuperscript)) return {};
    std::string marker = s.text;
    while (!marker.empty() && marker.back() == ' ') marker.pop_back();
    auto it = note_ids_.find({page, marker});
    return it == note_ids_.end() ? std::string() : it->second;
  }

  std::string LinkOf(const Span& s) const {
    if (!s.link.empty()) return s.link;
    if (s.target_page < 0) return {};
    auto it = target_anchor_.find({s.target_page, static_cast<int>(s.target_y)});
    return it == target_anchor_.end() ? std::string() : "#" + it->second;
  }

  doc::Inlines InlinesOf(const TextBlock& b, size_t index, bool drop_marker) const {
    doc::Inlines out;
    if (auto it = block_anchor_.find(index); it != block_anchor_.end()) {
      out.push_back({doc::Anchor{it->second}, 0, {}});
    }
    for (size_t li = 0; li < b.lines.size(); ++li) {
      const Line& line = b.lines[li];
      for (size_t si = 0; si < line.spans.size(); ++si) {
        const Span& s = line.spans[si];
        std::string text = s.text;
        if (drop_marker && li == 0 && si == 0) text = SplitListMarker(text).rest;
        if (std::string note = NoteCalledBy(s, line.page); !note.empty()) {
          out.emplace_back().content.emplace<doc::NoteRef>(doc::NoteRef{note});
          referenced_.insert(note);
          if (text.back() == ' ') Append(out, " ", 0, {});
          continue;
        }
        Append(out, std::move(text), MarksOf(s.flags, b.kind), LinkOf(s));
      }
      if (li + 1 < b.lines.size()) JoinLine(out, line, b.lines[li + 1]);
    }
    for (doc::Inline& in : out) {
      if (auto* t = std::get_if<doc::Text>(&in.content)) EraseAll(t->text, kSoftHyphen);
    }
    return out;
  }

  static void Append(doc::Inlines& out, std::string text, doc::Marks marks, std::string link) {
    if (text.empty()) return;
    if (!out.empty() && out.back().marks == marks && out.back().link == link) {
      if (auto* t = std::get_if<doc::Text>(&out.back().content)) {
        t->text += text;
        return;
      }
    }
    out.push_back(doc::MakeText(std::move(text), marks, std::move(link)));
  }

  // Whether a line break between `before` and `after` stands for no space:
  // both sides are written without spaces (Chinese, Japanese, Thai).
  static bool BreaksWithoutSpace(std::string_view before, std::string_view after) {
    size_t start = after.find_first_not_of(' ');
    if (before.empty() || start == std::string_view::npos) return false;
    size_t last = before.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(before[last]) & 0xC0) == 0x80) --last;
    return doc::WrittenWithoutSpaces(doc::NextCodePoint(before, last)) &&
           doc::WrittenWithoutSpaces(doc::NextCodePoint(after, start));
  }

  // The last run of non-spaces in a text, and the first.
  static std::string LastToken(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    size_t space = text.find_last_of(' ');
    return space == std::string::npos ? text : text.substr(space + 1);
  }
  static std::string FirstToken(const std::string& text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return text.substr(start, text.find(' ', start) - start);
  }

  // Whether a web address broken at the line's end goes on at the next
  // line's start: both ends link to it and, joined, spell a part of it.
  static bool AddressGoesOn(const Line& line, const Line& next) {
    const Span& a = line.spans.back();
    const Span& b = next.spans.front();
    if (a.link.empty() || a.link != b.link) return false;
    std::string tail = LastToken(a.text), head = FirstToken(b.text);
    return !tail.empty() && !head.empty() && a.link.find(tail + head) != std::string::npos;
  }

  // Ends one line's text before the next: a space, or nothing after a
  // kept or removed hyphen (kept in the code font), inside a broken web
  // address or a word broken where its cell ran out.
  void JoinLine(doc::Inlines& out, const Line& line, const Line& next) const {
    doc::Text* last = nullptr;
    for (auto it = out.rbegin(); it != out.rend() && !last; ++it) {
      last = std::get_if<doc::Text>(&it->content);
    }
    if (!last) return;
    std::string& t = last->text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (AddressGoesOn(line, next)) return;
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, kSoftHyphen) == 0) {
      t.erase(t.size() - 2);
      return;
    }
    std::string left = WordBeforeHyphen(line.Text());
    if (!left.empty() && !t.empty() && t.back() == '-') {
      // A name in the code font is never hyphenated by the typesetter.
      bool code = line.spans.back().flags & kMonospace;
      if (!code && JoinsAcrossHyphen(left, FirstWord(next.Text()), hyphenation_.vocabulary,
                                     hyphenation_.hyphenates)) {
        t.pop_back();
      }
      return;
    }
    if (JoinsWithoutHyphen(line.Text(), next.Text(), hyphenation_.vocabulary)) return;
    if (BreaksWithoutSpace(t, next.Text())) return;
    t += ' ';
  }

  // A code line's text; a piece set apart by a wide gap (a column of aligned
  // declarations or comments) starts at its own column, counted from the
  // line's start `left`.
  static std::string AlignedText(const Line& l, float left, float char_width) {
    std::string out;
    for (size_t k = 0; k < l.spans.size(); ++k) {
      const Span& s = l.spans[k];
      if (k > 0 && s.box.x0 - l.spans[k - 1].box.x1 > 1.5f * char_width) {
        size_t column =
            static_cast<size_t>(std::max(0L, std::lround((s.box.x0 - left) / char_width)));
        size_t at = CharCount(out);
        if (column > at) out.append(column - at, ' ');
      }
      out += s.text;
    }
    return out;
  }

  // Code lines with their indentation, measured from the leftmost line of
  // the same column (a block may run on into the next column or page).
  // Shifts under two characters are the printer's, not the author's. A
  // character's width is measured on the text itself, gaps left out.
  static std::string CodeText(const TextBlock& b) {
    std::map<std::pair<int, int>, float> left;
    size_t chars = 0;
    float width = 0;
    for (const Line& l : b.lines) {
      auto [it, fresh] = left.emplace(std::make_pair(l.page, l.column), l.box.x0);
      it->second = std::min(it->second, l.box.x0);
      for (const Span& s : l.spans) {
        std::string_view text = s.text;
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        chars += CharCount(text);
        width += s.box.Width();
      }
    }
    float char_width = chars && width > 0 ? width / static_cast<float>(chars) : 6;
    float leading = kUsualLeadingEm * b.lines.front().DominantSize();
    std::string out;
    for (size_t i = 0; i < b.lines.size(); ++i) {
      const Line& l = b.lines[i];
      if (i > 0) {
        out += '\n';
        const Line& p = b.lines[i - 1];
        if (l.page == p.page && l.column == p.column && l.baseline - p.baseline > 1.6f * leading) {
          out += '\n';
        }
      }
      float x0 = left[{l.page, l.column}];
      long indent = std::lround((l.box.x0 - x0) / char_width);
      if (indent >= 2) out.append(static_cast<size_t>(indent), ' ');
      out += AlignedText(l, l.box.x0, char_width);
    }
    return out;
  }

  // The marker of a page that begins here, added to `out`.
  void MarkPageStart(int page, doc::Blocks& out) {
    if (std::optional<doc::Block> marker = PageStart(page)) out.push_back(std::move(*marker));
  }

  // Adds the block to `out`; its image, if any, goes to the document's images.
  void AddBlock(const TextBlock& b, size_t index, doc::Blocks& out, doc::Document& d) {
    switch (b.kind) {
      case BlockKind::kHeading:
        out.push_back({doc::Heading{b.level, InlinesOf(b, index, false)}});
        break;
      case BlockKind::kCode:
        if (auto it = block_anchor_.find(index); it != block_anchor_.end()) {
          out.push_back({doc::Paragraph{{{doc::Anchor{it->second}, 0, {}}}}});
        }
        out.push_back({doc::CodeBlock{CodeText(b)}});
        break;
      case BlockKind::kTable:
        out.push_back({BuildTable(b)});
        break;
      case BlockKind::kImage: {
        std::string id = "image" + std::to_string(d.images.size() + 1);
        d.images[id] = {b.image.media_type, b.image.bytes};
        out.push_back({doc::Image{id, b.image.alt, b.image.box.Width(), b.image.box.Height()}});
        break;
      }
      default:
        out.push_back({doc::Paragraph{InlinesOf(b, index, false)}});
    }
  }

  // The terms from i on, each with the blocks of its description; advances
  // i. A page turning before a term ends the description above it.
  doc::DefinitionList BuildDefinitionList(size_t& i, doc::Document& d) {
    doc::DefinitionList list;
    while (i < blocks_.size() && blocks_[i].kind == BlockKind::kTerm) {
      if (!list.items.empty()) MarkPageStart(blocks_[i].page, list.items.back().description);
      doc::DefinitionItem& item = list.items.emplace_back();
      item.term = InlinesOf(blocks_[i], i, false);
      for (++i; i < blocks_.size() && blocks_[i].in_description;) {
        MarkPageStart(blocks_[i].page, item.description);
        if (blocks_[i].kind == BlockKind::kListItem) {
          item.description.push_back({BuildList(i, blocks_[i].level)});
        } else {
          AddBlock(blocks_[i], i, item.description, d);
          ++i;
        }
      }
    }
    return list;
  }

  // A table continued over a page break marks the page where its row begins
  // it, first in the row's first cell; a row the page cut marks it after
  // its text, last in its last cell.
  doc::Table BuildTable(const TextBlock& b) {
    // A merged cell stands at its top left place; the others it covers carry
    // no cell.
    std::map<std::pair<size_t, size_t>, const MergedCell*> merged;
    std::set<std::pair<size_t, size_t>> covered;
    for (const MergedCell& m : b.merged) {
      merged[{m.row, m.column}] = &m;
      for (size_t r = m.row; r < m.row + m.rows; ++r) {
        for (size_t c = m.column; c < m.column + m.columns; ++c) {
          if (r != m.row || c != m.column) covered.insert({r, c});
        }
      }
    }
    doc::Table table;
    for (size_t r = 0; r < b.table.size(); ++r) {
      doc::TableRow out;
      std::vector<int> pages;  // where the row's cells begin and end
      for (size_t col = 0; col < b.table[r].size(); ++col) {
        if (covered.count({r, col})) continue;
        const std::vector<Line>& cell = b.table[r][col];
        TextBlock content;
        content.lines = cell;
        doc::TableCell c;
        if (auto m = merged.find({r, col}); m != merged.end()) {
          c.row_span = static_cast<int>(m->second->rows);
          c.col_span = static_cast<int>(m->second->columns);
        }
        if (!cell.empty()) {
          c.blocks.push_back({doc::Paragraph{InlinesOf(content, kNoAnchor, false)}});
          pages.insert(pages.end(), {cell.front().page, cell.back().page});
        }
        out.cells.push_back(std::move(c));
      }
      if (!pages.empty()) {
        auto [first, last] = std::minmax_element(pages.begin(), pages.end());
        if (std::optional<doc::Block> marker = PageStart(*first)) {
          auto& blocks = out.cells.front().blocks;
          blocks.insert(blocks.begin(), std::move(*marker));
        }
        if (std::optional<doc::Block> marker = PageStart(*last))
          out.cells.back().blocks.push_back(std::move(*marker));
      }
      table.rows.push_back(std::move(out));
    }
    return table;
  }

  static doc::ListStyle StyleOfMarker(const std::string& marker, int& start) {
    std::string m;
    for (char c : marker) {
      if (c != '(' && c != ')' && c != '.') m += c;
    }
    start = 1;
    if (m.empty()) return doc::ListStyle::kBullet;
    if (std::isdigit(static_cast<unsigned char>(m[0]))) {
      start = std::atoi(m.c_str());
      return doc::ListStyle::kDecimal;
    }
    if (m.find_first_not_of("ivxlc") == std::string::npos && m != "c" && m != "l") {
      return doc::ListStyle::kLowerRoman;
    }
    if (m.size() == 1 && std::isalpha(static_cast<unsigned char>(m[0]))) {
      start = std::tolower(static_cast<unsigned char>(m[0])) - 'a' + 1;
      return std::islower(static_cast<unsigned char>(m[0])) ? doc::ListStyle::kLowerAlpha
                                                            : doc::ListStyle::kUpperAlpha;
    }
    return doc::ListStyle::kBullet;
  }

  // The run of list items from i at `level` and deeper; advances i.
  doc::List BuildList(size_t& i, int level) {
    doc::List list;
    list.style = StyleOfMarker(SplitListMarker(blocks_[i].lines.front().Text()).marker, list.start);
    bool in_description = blocks_[i].in_description;
    while (i < blocks_.size() && blocks_[i].kind == BlockKind::kListItem &&
           blocks_[i].level >= level && blocks_[i].in_description == in_description) {
      if (blocks_[i].level > level && !list.items.empty()) {
        list.items.back().blocks.push_back({BuildList(i, blocks_[i].level)});
        continue;
      }
      doc::ListItem item;
      item.blocks.push_back({doc::Paragraph{InlinesOf(blocks_[i], i, true)}});
      list.items.push_back(std::move(item));
      ++i;
    }
    return list;
  }

  void SetMetadata(doc::Document& d) const {
    const DocumentInfo& info = content_.info;
    if (!info.author.empty()) d.metadata.authors.push_back(info.author);
    d.metadata.subject = info.subject;
    d.metadata.description = info.keywords;
    d.metadata.language = info.language;
    if (!content_.cover.bytes.empty()) {
      d.images["cover"] = {content_.cover.media_type, content_.cover.bytes};
      d.metadata.cover_image_id = "cover";
    }
  }

  const PdfContent& content_;
  std::vector<TextBlock>& blocks_;
  const std::vector<TextBlock>& index_;
  const HyphenationHabit& hyphenation_;
  int page_ = -1;  // the last page marked
  std::map<std::pair<int, int>, std::string> target_anchor_;
  std::map<size_t, std::string> block_anchor_;
  std::map<std::pair<int, std::string>, std::string> note_ids_;
  mutable std::set<std::string> referenced_;
};

}  // namespace

doc::Document BuildDocument(std::vector<TextBlock> blocks, std::vector<TextBlock> index,
                            const PdfContent& content, const HyphenationHabit& hyphenation) {
  Builder builder(content, blocks, index, hyphenation);
  return builder.Build();
}

}  // namespace pdf
