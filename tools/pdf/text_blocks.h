// The blocks the layout passes make of a document's lines, in reading order:
// paragraphs, headings, list items, code blocks, images, tables and the terms
// of definition lists. The document builder turns them into the document
// model.
#pragma once

#include <vector>

#include "reader/page_data.h"
#include "tables.h"

namespace pdf {

enum class BlockKind { kParagraph, kHeading, kListItem, kCode, kImage, kTable, kTerm };

struct TextBlock {
  BlockKind kind = BlockKind::kParagraph;
  std::vector<Line> lines;
  int level = 1;    // heading level (1 = top), or list depth (1 = outermost)
  int page = 0;     // where the block starts
  PageImage image;  // kImage only
  std::vector<std::vector<std::vector<Line>>> table;  // kTable: rows of cells of lines
  std::vector<MergedCell> merged;                     // kTable: cells over several places
  Box box;                      // kImage and kTable: where it stands on its page
  bool in_description = false;  // part of the description of the kTerm block before it
};

}  // namespace pdf
