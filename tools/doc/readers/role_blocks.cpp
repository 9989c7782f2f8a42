/*
 * Puts the blocks of paragraphs that are not list items into a container, by their style role.
 * PlaceByRole is the entry point: an empty paragraph is ignored, any other closes the open list,
 * and the role decides whether the blocks join code, quote or definition blocks or are appended as
 * they are. sink.last_role carries the previous paragraph's role from call to call, which is what
 * lets neighbours join. PlaceAfterParagraph instead keeps blocks inside the open list's last item.
 */
#include "role_blocks.h"

#include <algorithm>

namespace doc {

void PlaceCodeOrQuote(ParagraphRole role, Blocks blocks, ParagraphRole& last_role, Blocks& out) {
  for (Block& block : blocks) {
    Block* last = out.empty() ? nullptr : &out.back();
    auto* code = last ? std::get_if<CodeBlock>(&last->content) : nullptr;
    auto* quote = last ? std::get_if<BlockQuote>(&last->content) : nullptr;
    auto* new_code = std::get_if<CodeBlock>(&block.content);
    // Joining needs the previous block to be a CodeBlock as well; two code paragraphs "a" and "b"
    // become one block "a\nb". Other blocks of a code paragraph fall through to the plain append.
    if (role == ParagraphRole::kCode && last_role == role && code && new_code) {
      code->text += "\n" + new_code->text;
    } else if (role == ParagraphRole::kQuote && last_role == role && quote) {
      quote->blocks.push_back(std::move(block));
    } else if (role == ParagraphRole::kQuote) {
      // Wraps the block in a new BlockQuote, which the next quote paragraph then extends.
      out.push_back(Block{BlockQuote{{std::move(block)}}});
    } else {
      out.push_back(std::move(block));
    }
  }
  // Set only after the loop, so the role compared above is that of the paragraph before.
  last_role = role;
}

void PlaceDefinitionPart(ParagraphRole role, Blocks blocks, ParagraphRole& last_role, Blocks& out) {
  // A list is continued only when the previous paragraph was a term or description and out's last
  // block is a DefinitionList.
  bool open =
      last_role == ParagraphRole::kDefinitionTerm || last_role == ParagraphRole::kDefinition;
  DefinitionList* list =
      open && !out.empty() ? std::get_if<DefinitionList>(&out.back().content) : nullptr;
  Blocks* target = list ? &list->items.back().description : &out;
  if (role == ParagraphRole::kDefinitionTerm) {
    // A term with no open list starts a new DefinitionList at the end of out.
    if (!list) list = &std::get<DefinitionList>(out.emplace_back(DefinitionList{}).content);
    DefinitionItem& item = list->items.emplace_back();
    // The first Paragraph block is the term; the remaining blocks go into this item's description.
    auto text = std::find_if(blocks.begin(), blocks.end(), [](const Block& b) {
      return std::holds_alternative<Paragraph>(b.content);
    });
    if (text != blocks.end()) {
      item.term = std::move(std::get<Paragraph>(text->content).content);
      blocks.erase(text);
    }
    target = &item.description;
  }
  for (Block& block : blocks) target->push_back(std::move(block));
  // A description with no list before it is appended as it is and records kBody, so a following
  // description does not join it.
  last_role = list ? role : ParagraphRole::kBody;
}

void PlaceByRole(ParagraphRole role, Blocks blocks, BlockPlacement& sink) {
  // Returns before closing the list, so blank paragraphs between list items keep the list open.
  if (blocks.empty()) return;  // an empty paragraph inside a list does not end it
  sink.lists.Close(sink.out);
  if (role == ParagraphRole::kCode || role == ParagraphRole::kQuote) {
    PlaceCodeOrQuote(role, std::move(blocks), sink.last_role, sink.out);
  } else if (role == ParagraphRole::kDefinitionTerm || role == ParagraphRole::kDefinition) {
    PlaceDefinitionPart(role, std::move(blocks), sink.last_role, sink.out);
  } else {
    sink.last_role = ParagraphRole::kBody;
    for (Block& block : blocks) sink.out.push_back(std::move(block));
  }
}

void PlaceAfterParagraph(Blocks after, BlockPlacement& sink) {
  for (Block& block : after) {
    // Blocks the open list does not take, because none is open, go after it into out.
    if (!sink.lists.AppendToItem(block)) sink.out.push_back(std::move(block));
  }
}

}  // namespace doc
