// Placing the blocks of paragraphs whose style gives them a role that joins
// neighbours: consecutive code paragraphs make one code block, consecutive
// quote paragraphs one block quote, terms and their descriptions one
// definition list.
#pragma once

#include "../model.h"
#include "docx_list_builder.h"
#include "style_roles.h"

namespace doc {

// Where a reader puts the blocks of one container (a body, a note, a table
// cell) while it reads it.
struct BlockPlacement {
  Blocks& out;
  DocxListBuilder lists;
  ParagraphRole last_role = ParagraphRole::kBody;  // to join code and quote paragraphs
  int last_list = 0;  // the list (num_id) of the open list's last item, where a reader tracks it
};

// Places the blocks of one paragraph that is not a list item by its role
// (code and quote paragraphs join their neighbours, terms and descriptions
// make definition lists); any other non-empty paragraph ends the open list.
void PlaceByRole(ParagraphRole role, Blocks blocks, BlockPlacement& sink);

// Places what follows a paragraph (a heading's text boxes): into the open
// list's last item, or after it.
void PlaceAfterParagraph(Blocks after, BlockPlacement& sink);

// Appends the blocks of one paragraph of role kCode (its CodeBlocks) or
// kQuote to out, joining them to the block before when last_role (the role
// of the paragraph before) is the same; sets last_role to role.
void PlaceCodeOrQuote(ParagraphRole role, Blocks blocks, ParagraphRole& last_role, Blocks& out);

// Appends the blocks of one paragraph of role kDefinitionTerm or
// kDefinition to the definition list that out's last block builds (while
// last_role is one of the two), or starts one with a term. The term is the
// paragraph's text; its other blocks (a page break, a picture) go with the
// description. A description without a term before it stays as it is.
void PlaceDefinitionPart(ParagraphRole role, Blocks blocks, ParagraphRole& last_role, Blocks& out);

}  // namespace doc
