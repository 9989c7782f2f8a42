#include "model_text.h"

namespace doc {

std::string PlainText(const Inlines& inlines, std::string_view line_break) {
  std::string text;
  for (const Inline& piece : inlines) {
    if (auto* t = std::get_if<Text>(&piece.content)) text += t->text;
    if (std::holds_alternative<LineBreak>(piece.content)) text += line_break;
  }
  return text;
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

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string name = CollapseSpaces(text.substr(start, end - start));
    if (!name.empty()) names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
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
