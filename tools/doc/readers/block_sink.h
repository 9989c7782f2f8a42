// Where a reader puts the paragraphs of one container (the body, a note, a
// table cell): each becomes blocks of its role, numbered paragraphs gather
// into nested lists, consecutive code paragraphs into one code block and
// quote paragraphs into one quotation.
#pragma once

#include <string>

#include "../model.h"
#include "docx_list_builder.h"
#include "docx_numbering.h"
#include "role_blocks.h"

namespace doc {

// What a paragraph is, as its reader found it.
struct ParagraphShape {
  ParagraphRole role = ParagraphRole::kBody;
  int heading_level = 0;  // 1 to 6 for kHeading
  int list = 0;           // the numbering's list of a list item, 0 for none
  int list_level = 0;
  std::string number;  // the number shown before a heading's text ("2.3 ")
};

class BlockSink {
 public:
  // A paragraph of the Title role names the document in metadata when
  // nothing else has.
  BlockSink(DocxNumbering& numbering, Metadata& metadata)
      : placement_{blocks_, DocxListBuilder(numbering)}, metadata_(metadata) {}
  BlockSink(const BlockSink&) = delete;
  BlockSink& operator=(const BlockSink&) = delete;

  // A paragraph: its text segments and the blocks between them (see
  // ParagraphPieces). A paragraph of white space alone adds nothing; its
  // anchors go to the next paragraph.
  void AddParagraph(Blocks pieces, const ParagraphShape& shape);
  // Blocks of the given role; anything but a list item ends the open list.
  void Add(ParagraphRole role, Blocks blocks);
  void Add(Block block);
  bool empty() const { return blocks_.empty() && !placement_.lists.open(); }
  // The blocks so far, with the open list ended; the sink starts afresh.
  Blocks Take();

 private:
  Blocks blocks_;
  BlockPlacement placement_;  // places into blocks_
  Metadata& metadata_;
  Inlines pending_anchors_;
};

}  // namespace doc
