// One page between the passes that work page by page and those over the
// whole document: the blocks set apart from its running text (numbered
// listings, tables, pictures) and its lines in reading order. The fields
// fill in the order of the passes (pdf_to_document.h).
#pragma once

#include <vector>

#include "reader/page_data.h"
#include "reading_order.h"
#include "tables.h"
#include "text_blocks.h"

namespace pdf {

struct PageLayout {
  // The tables found on the page's raw pieces; JoinContinuedTables moves the
  // rows of a table continued from an earlier page to that page's table.
  std::vector<PageTable> tables;
  // What the page's own tables and pictures put in the way of its lines,
  // taken before any table's rows move.
  std::vector<PlacedBox> around;
  // Blocks set apart from the lines, to go among them by position.
  std::vector<TextBlock> placed;
  // The page's lines in reading order, with Line::column set.
  std::vector<Line> lines;
};

}  // namespace pdf
