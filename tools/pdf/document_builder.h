// From the analysed blocks to the document model: inline formatting from the
// span styles, lines joined with hyphenation undone (as the document's habit
// says), lists nested by depth, definition lists of terms and their
// descriptions, code blocks with their indentation, images, page breaks
// carrying the page labels, internal links pointing at anchors placed at
// their targets, the metadata but the title (document_title.h), and the
// printed index with its page numbers linked to the pages.
#pragma once

#include <vector>

#include "hyphenation_habit.h"
#include "model.h"
#include "text_blocks.h"

namespace pdf {

// `index` holds the printed index's blocks, kept apart from the text.
doc::Document BuildDocument(std::vector<TextBlock> blocks, std::vector<TextBlock> index,
                            const PdfContent& content, const HyphenationHabit& hyphenation);

}  // namespace pdf
