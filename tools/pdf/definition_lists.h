// Definition lists: terms, each followed by its description. Two layouts:
//  - a run-in term: a paragraph opening with a bold run followed by plain
//    text on the same line, whose further lines hang indented (LaTeX's
//    description). Several such paragraphs in a row, spaced alike, their
//    terms at the same x in the same style, with at least one hanging line
//    and none flush with the term, make a list; the bold run becomes the
//    term and the rest its description. Where an item's text ran on into the
//    next one, the line that moves back out to the term's x and opens with a
//    bold run starts it; where an item's hanging lines were cut off as a
//    paragraph of their own mid-sentence, they join it again;
//  - a term on a line of its own, with its description indented below it
//    (word processors, web pages): a one-line block followed by blocks whose
//    lines all start clearly right of it, twice or more in a row, the terms
//    at the same x in the same style and at least one description longer
//    than a line. A term set in the code font may have been taken into the
//    code block above it: that block's last line, set apart from it by a
//    wider gap than its other lines, starts the list. A short term may
//    have its description's first line beside it (texinfo's tables), set
//    apart by a gap at the x where that description's further lines, or
//    another such description's, start: it is split off as a term on a line
//    of its own.
// A lone bold-led paragraph ("Note: ...") and headings are left alone.
#pragma once

#include <vector>

#include "text_blocks.h"

namespace pdf {

// Marks terms as kTerm blocks and the blocks of their descriptions (after
// each term, up to the next term or the end of the list) as in_description.
void MarkDefinitionLists(std::vector<TextBlock>& blocks);

}  // namespace pdf
