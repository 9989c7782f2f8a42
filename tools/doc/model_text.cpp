#include "model_text.h"

#include <algorithm>

#include "math_text.h"

namespace doc {

namespace {

bool IsDisplayMath(const Inline& piece) {
  auto* math = std::get_if<Math>(&piece.content);
  return math != nullptr && math->display;
}

}  // namespace

bool DisplayLineEndsBetween(const Inline& before, const Inline& after) {
  return (IsDisplayMath(before) || IsDisplayMath(after)) &&
         !std::holds_alternative<LineBreak>(before.content) &&
         !std::holds_alternative<LineBreak>(after.content);
}

std::string PlainText(const Inlines& inlines, std::string_view line_break) {
  std::string text;
  for (const Inline& piece : inlines) {
    if (&piece != &inlines.front() && DisplayLineEndsBetween(*(&piece - 1), piece))
      text += line_break;
    if (auto* t = std::get_if<Text>(&piece.content)) text += t->text;
    if (std::holds_alternative<LineBreak>(piece.content)) text += line_break;
    if (auto* math = std::get_if<Math>(&piece.content)) text += LinearText(math->nodes);
  }
  return text;
}

void VisitBlock(Block& block, const std::function<void(Block&)>& visit) {
  visit(block);
  auto& c = block.content;
  if (auto* q = std::get_if<BlockQuote>(&c)) VisitBlocks(q->blocks, visit);
  if (auto* l = std::get_if<List>(&c)) {
    for (ListItem& item : l->items) VisitBlocks(item.blocks, visit);
  }
  if (auto* d = std::get_if<DefinitionList>(&c)) {
    for (DefinitionItem& item : d->items) VisitBlocks(item.description, visit);
  }
  if (auto* t = std::get_if<Table>(&c)) {
    for (TableRow& row : t->rows) {
      for (TableCell& cell : row.cells) VisitBlocks(cell.blocks, visit);
    }
  }
}

void VisitBlocks(Blocks& blocks, const std::function<void(Block&)>& visit) {
  for (Block& block : blocks) VisitBlock(block, visit);
}

// The walk changes nothing itself: the reading visits share it.
void VisitBlock(const Block& block, const std::function<void(const Block&)>& visit) {
  VisitBlock(const_cast<Block&>(block), [&](Block& b) { visit(b); });
}

void VisitBlocks(const Blocks& blocks, const std::function<void(const Block&)>& visit) {
  VisitBlocks(const_cast<Blocks&>(blocks), [&](Block& b) { visit(b); });
}

std::string OwnText(const Block& block) {
  const auto& c = block.content;
  if (auto* h = std::get_if<Heading>(&c)) return PlainText(h->content);
  if (auto* p = std::get_if<Paragraph>(&c)) return PlainText(p->content);
  std::string text;
  if (auto* d = std::get_if<DefinitionList>(&c)) {
    for (const DefinitionItem& item : d->items) text += PlainText(item.term) + " ";
  }
  return text;
}

void AppendText(Inlines& inlines, std::string text, Marks marks, const std::string& link) {
  if (text.empty()) return;
  if (!link.empty()) marks &= static_cast<Marks>(~kUnderline);
  if (!inlines.empty()) {
    Inline& last = inlines.back();
    auto* last_text = std::get_if<Text>(&last.content);
    if (last_text && last.marks == marks && last.link == link) {
      last_text->text += text;
      return;
    }
  }
  inlines.push_back(MakeText(std::move(text), marks, link));
}

std::string FirstHeadingText(const Blocks& blocks) {
  for (const Block& block : blocks) {
    if (auto* heading = std::get_if<Heading>(&block.content)) {
      std::string text = CollapseSpaces(PlainText(heading->content));
      if (!text.empty()) return text;
    }
  }
  return {};
}

std::string CollapseSpaces(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      space = !out.empty();
    } else {
      if (space) out += ' ';
      space = false;
      out += c;
    }
  }
  return out;
}

std::vector<std::string> SplitTrimmed(const std::string& text, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    std::string part = CollapseSpaces(text.substr(start, end - start));
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

bool IsBlank(const Inlines& inlines, bool anchors_are_blank) {
  for (const Inline& piece : inlines) {
    if (auto* text = std::get_if<Text>(&piece.content)) {
      if (text->text.find_first_not_of(" \t\n\xC2\xA0") != std::string::npos) return false;
    } else if (!std::holds_alternative<LineBreak>(piece.content) &&
               !(anchors_are_blank && std::holds_alternative<Anchor>(piece.content))) {
      return false;
    }
  }
  return true;
}

void DropCommonMarks(Inlines& inlines) {
  Marks common = static_cast<Marks>(~0);
  bool any = false;
  for (const Inline& piece : inlines) {
    auto* text = std::get_if<Text>(&piece.content);
    if (text == nullptr || text->text.find_first_not_of(" \t") == std::string::npos) continue;
    common &= piece.marks;
    any = true;
  }
  if (!any) return;
  for (Inline& piece : inlines) piece.marks &= static_cast<Marks>(~common);
}

}  // namespace doc
