/*
 * Turns a document model into lists of comparable strings and scores how many of one list another
 * holds. ForEachBlock walks blocks depth-first, going into quotes, list items, definition
 * descriptions and table cells, and its Document overload walks the note blocks after the body.
 * Words, Headings, ListItems and TableCells each use it to collect one kind of piece. Recall then
 * compares a reference list with another as multisets, so the order of pieces does not matter but
 * repeats do.
 */
#include "document_agreement.h"

#include <map>

#include "model_text.h"

namespace doc_test {
namespace {

// Calls visit(block, list depth) for every block, inside containers too.
template <typename Visit>
void ForEachBlock(const doc::Blocks& blocks, int depth, Visit&& visit) {
  // visit sees a container before anything inside it, so pieces come out in document order. Only
  // list items raise depth, so a list inside a quote or table cell keeps the depth of the place
  // where it sits.
  for (const doc::Block& block : blocks) {
    visit(block, depth);
    const auto& c = block.content;
    if (auto* quote = std::get_if<doc::BlockQuote>(&c)) ForEachBlock(quote->blocks, depth, visit);
    if (auto* list = std::get_if<doc::List>(&c)) {
      for (const doc::ListItem& item : list->items) ForEachBlock(item.blocks, depth + 1, visit);
    }
    // Only the descriptions are walked as blocks; the terms are inline text, which Words collects
    // itself.
    if (auto* definitions = std::get_if<doc::DefinitionList>(&c)) {
      for (const doc::DefinitionItem& item : definitions->items)
        ForEachBlock(item.description, depth, visit);
    }
    if (auto* table = std::get_if<doc::Table>(&c)) {
      for (const doc::TableRow& row : table->rows) {
        for (const doc::TableCell& cell : row.cells) ForEachBlock(cell.blocks, depth, visit);
      }
    }
  }
}

template <typename Visit>
void ForEachBlock(const doc::Document& document, Visit&& visit) {
  ForEachBlock(document.blocks, 0, visit);
  // Notes are walked at depth 0, after the whole body.
  for (const doc::Note& note : document.notes) ForEachBlock(note.blocks, 0, visit);
}

// The text of blocks, their paragraphs joined by spaces.
std::string TextOf(const doc::Blocks& blocks) {
  std::string text;
  // Nested blocks are visited too, so a container's text includes everything inside it; only
  // paragraphs and headings add text.
  ForEachBlock(blocks, 0, [&](const doc::Block& block, int) {
    if (auto* p = std::get_if<doc::Paragraph>(&block.content))
      text += doc::PlainText(p->content) + " ";
    if (auto* h = std::get_if<doc::Heading>(&block.content))
      text += doc::PlainText(h->content) + " ";
  });
  return doc::CollapseSpaces(text);
}

}  // namespace

double Recall(const std::vector<std::string>& reference, const std::vector<std::string>& other) {
  // An empty reference scores 1, so having none of a kind counts as full agreement and the
  // division below never divides by zero.
  if (reference.empty()) return 1;
  std::map<std::string, int> available;
  // Each copy of a piece in other can match only once, because a match uses one up. Example:
  // reference {a, a, b} against other {a, c} finds a once, giving 1/3. Keys missing from other are
  // created at 0 by operator[] and go negative, which still fails the > 0 test.
  for (const std::string& piece : other) ++available[piece];
  std::size_t found = 0;
  for (const std::string& piece : reference) {
    if (available[piece]-- > 0) ++found;
  }
  return static_cast<double>(found) / reference.size();
}

std::vector<std::string> Words(const doc::Document& document) {
  std::vector<std::string> words;
  auto add = [&](const std::string& text) {
    std::string word;
    // The appended space flushes the last word. Splitting is on space, tab and newline only, so
    // punctuation stays attached to its word.
    for (char c : text + " ") {
      if (c == ' ' || c == '\t' || c == '\n') {
        if (!word.empty()) words.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
  };
  ForEachBlock(document, [&](const doc::Block& block, int) {
    const auto& c = block.content;
    if (auto* p = std::get_if<doc::Paragraph>(&c)) add(doc::PlainText(p->content));
    if (auto* h = std::get_if<doc::Heading>(&c)) add(doc::PlainText(h->content));
    // Code text is split as it is, without going through PlainText.
    if (auto* code = std::get_if<doc::CodeBlock>(&c)) add(code->text);
    if (auto* definitions = std::get_if<doc::DefinitionList>(&c)) {
      // Terms are added here because ForEachBlock walks only the descriptions.
      for (const doc::DefinitionItem& item : definitions->items) add(doc::PlainText(item.term));
    }
  });
  return words;
}

std::vector<std::string> Headings(const doc::Document& document) {
  std::vector<std::string> headings;
  ForEachBlock(document, [&](const doc::Block& block, int) {
    if (auto* h = std::get_if<doc::Heading>(&block.content))
      headings.push_back(std::to_string(h->level) + " " +
                         doc::CollapseSpaces(doc::PlainText(h->content)));
  });
  return headings;
}

std::vector<std::string> ListItems(const doc::Document& document) {
  std::vector<std::string> items;
  // A top-level list is visited at depth 0 and a list inside one of its items at 1, so a top-level
  // item reads like "0 bullet Buy seeds".
  ForEachBlock(document, [&](const doc::Block& block, int depth) {
    auto* list = std::get_if<doc::List>(&block.content);
    if (list == nullptr) return;
    for (const doc::ListItem& item : list->items) {
      // The item's own text, without the lists inside it.
      doc::Blocks own;
      // Nested lists are left out because ForEachBlock visits them on their own with their own
      // depth; any other block, quotes included, stays in the item's text.
      for (const doc::Block& inner : item.blocks) {
        if (!std::holds_alternative<doc::List>(inner.content)) own.push_back(inner);
      }
      items.push_back(std::to_string(depth) + (list->ordered() ? " ordered " : " bullet ") +
                      TextOf(own));
    }
  });
  return items;
}

std::vector<std::string> TableCells(const doc::Document& document, bool with_spans) {
  std::vector<std::string> cells;
  ForEachBlock(document, [&](const doc::Block& block, int) {
    auto* table = std::get_if<doc::Table>(&block.content);
    if (table == nullptr) return;
    for (const doc::TableRow& row : table->rows) {
      for (const doc::TableCell& cell : row.cells) {
        // Spans read columns x rows, so a cell two columns wide and one row high gives "2x1".
        std::string spans = std::to_string(cell.col_span) + "x" + std::to_string(cell.row_span);
        cells.push_back(TextOf(cell.blocks) + (with_spans ? " " + spans : ""));
      }
    }
  });
  return cells;
}

}  // namespace doc_test
