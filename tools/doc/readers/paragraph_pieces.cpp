/*
 * Builds one paragraph as a list of blocks: inlines gather in current_ until a block arrives or
 * Take is called, when EndSegment wraps them into a Paragraph block in pieces_, so text and blocks
 * keep their reading order.
 */
#include "paragraph_pieces.h"

namespace doc {

bool ParagraphPieces::AddText(std::string_view text, Marks marks, const std::string& link) {
  if (text.empty()) return false;
  if (!link.empty()) marks &= ~kUnderline;  // links are underlined by their style
  if (!current_.empty()) {
    Inline& last = current_.back();
    auto* last_text = std::get_if<Text>(&last.content);
    // Text merges into the previous run only when that run is text with the same marks and link; a
    // differing piece in between starts a new run.
    if (last_text && last.marks == marks && last.link == link) {
      last_text->text += text;
      return false;
    }
  }
  current_.push_back(MakeText(std::string(text), marks, link));
  return true;
}

void ParagraphPieces::AddInline(Inline piece) {
  current_.push_back(std::move(piece));
}

void ParagraphPieces::EndSegment() {
  if (current_.empty()) return;
  // The new Paragraph takes current_'s contents by swap, which also leaves current_ empty for the
  // next segment.
  pieces_.emplace_back().content.emplace<Paragraph>().content.swap(current_);
}

void ParagraphPieces::AddBlock(Block block) {
  EndSegment();
  pieces_.push_back(std::move(block));
}

Blocks ParagraphPieces::Take() {
  EndSegment();
  Blocks pieces = std::move(pieces_);
  pieces_.clear();
  return pieces;
}

}  // namespace doc
