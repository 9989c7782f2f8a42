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

}  // namespace doc
