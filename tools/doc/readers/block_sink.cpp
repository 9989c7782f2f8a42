/*
 * Turns each paragraph a reader hands over into finished blocks: code paragraphs become code
 * blocks, headings lose their shared marks and gain their number, and list items go to the list
 * builder while other blocks are placed by role. Anchors from blank paragraphs are held in
 * pending_anchors_ until a paragraph with text takes them, even across calls. Placement writes
 * into blocks_ through placement_. Take must be called last, because it closes any open list into
 * blocks_ and empties the sink.
 */
#include "block_sink.h"

#include <algorithm>

#include "../model_text.h"

namespace doc {
void BlockSink::AddParagraph(Blocks pieces, const ParagraphShape& shape) {
  ParagraphRole role = shape.role;
  bool is_heading = role == ParagraphRole::kHeading || role == ParagraphRole::kTitle;
  std::string number = shape.number;
  Blocks blocks;
  bool has_text = false;
  // Blocks that are not paragraphs, such as tables between text segments, pass through unchanged
  // and in order.
  for (Block& block : pieces) {
    auto* p = std::get_if<Paragraph>(&block.content);
    if (p == nullptr) {
      blocks.push_back(std::move(block));
      continue;
    }
    if (role == ParagraphRole::kCode) {
      // Each code paragraph becomes its own code block, its line breaks joined with "\n".
      blocks.push_back(Block{CodeBlock{PlainText(p->content, "\n")}});
      has_text = true;
      continue;
    }
    if (IsBlank(p->content, /*anchors_are_blank=*/true)) {
      // Spacing paragraphs carry nothing; a bookmark in one moves on.
      for (Inline& piece : p->content) {
        if (std::holds_alternative<Anchor>(piece.content))
          pending_anchors_.push_back(std::move(piece));
      }
      continue;
    }
    has_text = true;
    // Anchors held from earlier blank paragraphs go first, so a bookmark still points just before
    // this text.
    p->content.insert(p->content.begin(), std::make_move_iterator(pending_anchors_.begin()),
                      std::make_move_iterator(pending_anchors_.end()));
    pending_anchors_.clear();
    if (!is_heading) {
      blocks.push_back(std::move(block));
      continue;
    }
    // Marks all of a heading's text carries are its look, not emphasis.
    DropCommonMarks(p->content);
    if (!number.empty()) {
      // Only the first heading paragraph of the pieces gets the number, because the number is
      // cleared after use.
      p->content.insert(p->content.begin(), MakeText(std::move(number)));
      number.clear();
    }
    if (role == ParagraphRole::kTitle && metadata_.title.empty())
      metadata_.title = CollapseSpaces(PlainText(p->content));
    // A title is always level 1. Other headings are clamped, so a heading_level of 0 gives 1 and 9
    // gives 6.
    int level = role == ParagraphRole::kTitle ? 1 : std::clamp(shape.heading_level, 1, 6);
    blocks.push_back(Block{Heading{level, std::move(p->content)}});
  }
  // A code paragraph with no text still yields an empty code block, so a blank line inside code is
  // kept.
  if (role == ParagraphRole::kCode && blocks.empty()) blocks.push_back(Block{CodeBlock{}});
  if (blocks.empty()) return;  // an empty paragraph inside a list does not end it
  // A heading or a list paragraph with no text is placed by its role instead of as a list item.
  if (shape.list != 0 && !is_heading && has_text) {
    placement_.last_role = ParagraphRole::kBody;
    placement_.lists.AddItem(shape.list, shape.list_level, std::move(blocks), blocks_);
  } else {
    Add(role, std::move(blocks));
  }
}

void BlockSink::Add(Block block) {
  Blocks blocks;
  blocks.push_back(std::move(block));
  Add(ParagraphRole::kBody, std::move(blocks));
}

void BlockSink::Add(ParagraphRole role, Blocks blocks) {
  PlaceByRole(role, std::move(blocks), placement_);
}

// The list is closed before the move so its blocks are included, and last_role is reset so the
// next call starts with no pending role.
Blocks BlockSink::Take() {
  placement_.lists.Close(blocks_);
  placement_.last_role = ParagraphRole::kBody;
  Blocks blocks = std::move(blocks_);
  blocks_.clear();
  return blocks;
}

}  // namespace doc
