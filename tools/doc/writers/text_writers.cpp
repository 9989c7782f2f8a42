/*
 * Renders a Document as plain text or Markdown through one TextLayout class, whose markdown_ flag
 * picks the markup at each step. Run writes the body blocks, then the index blocks, then the notes
 * numbered from 1. Each block goes through OneBlock, which turns inline content into a string with
 * InlineText and emits it with Lines. Nesting works by passing two prefixes down: one for a
 * block's first line, carrying a list marker, quote sign or note label, and one for the lines
 * after. All text builds up in out_, and each public function uses a fresh layout.
 */
#include "text_writers.h"

#include <algorithm>

#include "../math_text.h"
#include "../model_text.h"

namespace doc {
namespace {

// Lays blocks out as lines of text; Markdown adds its markup on the way.
class TextLayout {
 public:
  TextLayout(const Document& document, bool markdown) : document_(document), markdown_(markdown) {}

  std::string Run() {
    WriteBlocks(document_.blocks, "", "");
    WriteBlocks(document_.index, "", "");
    // Notes are numbered by their position in document_.notes, the same numbering InlineText gives
    // references. Only plain text gets a "Notes" heading line.
    if (!document_.notes.empty()) {
      if (!markdown_) out_ += "Notes\n\n";
      for (std::size_t i = 0; i < document_.notes.size(); ++i) {
        std::string label =
            markdown_ ? "[^" + std::to_string(i + 1) + "]: " : "[" + std::to_string(i + 1) + "] ";
        // Continuation lines are indented by the label's width, for example 5 spaces under "[12]
        // ".
        WriteBlocks(document_.notes[i].blocks, label, std::string(label.size(), ' '));
      }
    }
    // Every block ends with a blank line, so the trailing newlines are cut to one; empty output
    // stays empty.
    while (out_.size() > 1 && out_[out_.size() - 1] == '\n' && out_[out_.size() - 2] == '\n')
      out_.pop_back();
    return out_;
  }

 private:
  // Writes blocks; the first line starts with first_prefix, later lines with prefix.
  void WriteBlocks(const doc::Blocks& blocks, const std::string& first_prefix,
                   const std::string& prefix) {
    // Only the first block gets first_prefix, so a marker or label appears once and later blocks
    // align under it.
    std::string lead = first_prefix;
    for (const Block& block : blocks) {
      OneBlock(block, lead, prefix);
      lead = prefix;
    }
  }

  // Splits the text on newlines, prefixes each line and ends with a blank line. Empty text still
  // writes one prefixed empty line.
  void Lines(const std::string& text, const std::string& first_prefix, const std::string& prefix) {
    std::size_t start = 0;
    std::string lead = first_prefix;
    for (;;) {
      std::size_t end = text.find('\n', start);
      out_ += lead +
              text.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
      if (end == std::string::npos) break;
      start = end + 1;
      lead = prefix;
    }
    out_ += "\n";
  }

  void OneBlock(const Block& block, const std::string& first_prefix, const std::string& prefix) {
    const auto& c = block.content;
    if (auto* h = std::get_if<Heading>(&c)) {
      std::string text = InlineText(h->content);
      if (markdown_) {
        // Markdown clamps the level to 1 to 6 hashes. Plain text underlines the heading instead: =
        // for level 1 and below, - otherwise. The underline is as long as the text in UTF-8
        // characters, at least 3, so "Über" gets four.
        Lines(std::string(std::clamp(h->level, 1, 6), '#') + " " + text, first_prefix, prefix);
      } else {
        Lines(
            text + "\n" +
                std::string(std::max<std::size_t>(3, CountChars(text)), h->level <= 1 ? '=' : '-'),
            first_prefix, prefix);
      }
    } else if (auto* p = std::get_if<Paragraph>(&c)) {
      Lines(InlineText(p->content), first_prefix, prefix);
    } else if (auto* q = std::get_if<BlockQuote>(&c)) {
      WriteBlocks(q->blocks, first_prefix + "> ", prefix + "> ");
    } else if (auto* l = std::get_if<List>(&c)) {
      int number = l->start;
      for (const ListItem& item : l->items) {
        // Numbers count on from l->start. The continuation indent matches the marker, for example
        // 4 spaces after "10. ".
        std::string marker =
            l->ordered() ? std::to_string(number++) + ". " : (markdown_ ? "- " : "* ");
        WriteBlocks(item.blocks, first_prefix + marker, prefix + std::string(marker.size(), ' '));
      }
    } else if (auto* d = std::get_if<DefinitionList>(&c)) {
      WriteDefinitionList(*d, first_prefix, prefix);
    } else if (auto* t = std::get_if<Table>(&c)) {
      WriteTable(*t, first_prefix, prefix);
    } else if (auto* code = std::get_if<CodeBlock>(&c)) {
      Lines(markdown_ ? "```\n" + code->text + "\n```" : code->text, first_prefix, prefix);
    } else if (auto* image = std::get_if<Image>(&c)) {
      // Images without alt text write nothing. Block kinds with no branch here, page breaks among
      // them, also write nothing.
      if (!image->alt.empty())
        Lines(markdown_ ? "*[Image: " + Escape(image->alt) + "]*" : "[Image: " + image->alt + "]",
              first_prefix, prefix);
    } else if (std::holds_alternative<HorizontalRule>(c)) {
      Lines(markdown_ ? "---" : "* * *", first_prefix, prefix);
    }
  }

  // Each term on a line of its own and its description indented below it;
  // Markdown marks the description with ": " as its extended syntax does.
  void WriteDefinitionList(const doc::DefinitionList& list, const std::string& first_prefix,
                           const std::string& prefix) {
    if (list.items.empty()) return;
    std::string lead = first_prefix;
    for (const DefinitionItem& item : list.items) {
      std::string term = InlineText(item.term);
      std::replace(term.begin(), term.end(), '\n', ' ');
      out_ += lead + term + "\n";
      lead = prefix;
      if (item.description.empty()) continue;
      // The description's first line starts with ":   " in Markdown or four spaces in plain text,
      // after the outer prefix. Its later lines get four spaces.
      WriteBlocks(item.description, prefix + (markdown_ ? ":   " : "    "), prefix + "    ");
    }
    // A final term has no description to supply the closing blank line, so one is added.
    if (list.items.back().description.empty()) out_ += "\n";
  }

  void WriteTable(const doc::Table& table, const std::string& first_prefix,
                  const std::string& prefix) {
    std::string text;
    bool header_done = false;
    for (const TableRow& row : table.rows) {
      std::string line = markdown_ ? "|" : "";
      for (const TableCell& cell : row.cells) {
        std::string cell_text;
        // Only paragraphs count inside a cell, joined by spaces; other blocks in a cell are
        // dropped.
        for (const Block& inner : cell.blocks) {
          if (auto* p = std::get_if<Paragraph>(&inner.content))
            cell_text += (cell_text.empty() ? "" : " ") + InlineText(p->content);
        }
        std::replace(cell_text.begin(), cell_text.end(), '\n', ' ');
        if (markdown_) {
          std::string escaped;
          for (char ch : cell_text) escaped += ch == '|' ? std::string("\\|") : std::string(1, ch);
          line += " " + escaped + " |";
          // A spanning cell adds one empty cell per extra column, so its row keeps the column
          // count of the rows around it.
          for (int span = 1; span < cell.col_span; ++span) line += " |";
        } else {
          line += (line.empty() ? "" : "\t") + cell_text;
        }
      }
      text += line + "\n";
      if (markdown_ && !header_done) {
        // Markdown tables need a header row: the first row serves.
        std::size_t columns = std::count(line.begin(), line.end(), '|') - 1;
        // Columns are the first row's pipes minus one: "| a | b |" has 3 pipes and gives two ---
        // cells.
        std::string rule = "|";
        for (std::size_t i = 0; i < columns; ++i) rule += " --- |";
        text += rule + "\n";
        header_done = true;
      }
    }
    // Lines adds a newline per line, so the last one here is dropped.
    if (!text.empty()) text.pop_back();
    if (!text.empty()) Lines(text, first_prefix, prefix);
  }

  std::string InlineText(const doc::Inlines& inlines) {
    std::string text;
    const char* line_break = markdown_ ? "\\\n" : "\n";
    for (const Inline& piece : inlines) {
      // Where DisplayLineEndsBetween reports a line end, the same break as a LineBreak is written:
      // a backslash-newline hard break in Markdown.
      if (&piece != &inlines.front() && DisplayLineEndsBetween(*(&piece - 1), piece))
        text += line_break;
      const auto& c = piece.content;
      if (auto* t = std::get_if<Text>(&c)) {
        // Code text is left unescaped and wrapped in backticks. Emphasis and then strong wrap
        // outside it, so strong emphasized text becomes ***x***. Links starting with # are written
        // without a target, and plain text drops links entirely.
        std::string words = markdown_ && !(piece.marks & kCode) ? Escape(t->text) : t->text;
        if (markdown_ && (piece.marks & kCode)) words = "`" + words + "`";
        if (markdown_ && (piece.marks & kEmphasis)) words = "*" + words + "*";
        if (markdown_ && (piece.marks & kStrong)) words = "**" + words + "**";
        if (markdown_ && !piece.link.empty() && piece.link[0] != '#')
          words = "[" + words + "](<" + piece.link + ">)";
        text += words;
      } else if (std::holds_alternative<LineBreak>(c)) {
        text += line_break;
      } else if (auto* math = std::get_if<Math>(&c)) {
        std::string linear = LinearText(math->nodes);
        text += markdown_ ? Escape(linear) : linear;
      } else if (auto* ref = std::get_if<NoteRef>(&c)) {
        // A reference prints the 1-based position of each note with a matching id; an id that
        // matches no note writes nothing.
        for (std::size_t i = 0; i < document_.notes.size(); ++i) {
          if (document_.notes[i].id == ref->note_id)
            text += (markdown_ ? "[^" : "[") + std::to_string(i + 1) + "]";
        }
      }
    }
    return text;
  }

  static std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (std::string_view("\\`*_[]<>#|").find(c) != std::string_view::npos) out += '\\';
      out += c;
    }
    return out;
  }

  // Counts UTF-8 characters by skipping continuation bytes of the form 10xxxxxx.
  static std::size_t CountChars(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  }

  // Held by reference, so a layout must not outlive the document it renders.
  const Document& document_;
  bool markdown_;
  std::string out_;
};

}  // namespace

std::string PlainTextDocument(const Document& document) {
  return TextLayout(document, false).Run();
}
std::string MarkdownDocument(const Document& document) {
  return TextLayout(document, true).Run();
}

}  // namespace doc
