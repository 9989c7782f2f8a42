// Lines to blocks. Walks the lines of all pages in reading order and decides
// at each line whether it continues the block before it:
//  - a new block starts at a wider baseline gap than the body's leading, a
//    change of size, weight or monospace, a list marker (not a number
//    wrapped from a full line that broke off mid-sentence, set at the
//    block's indent), a first-line indent
//    (where the column's line starts are exact enough to see one), or after a
//    line that ended early although the next line's first word would have
//    fitted (a short last line);
//  - across a column or page break a block continues when its last line runs
//    to the column's end without ending a sentence, or ends one inside an
//    open quotation, and the next line has the same style;
//  - runs of monospace lines stay one code block, blank lines included, and
//    so do code lines whose comment is set in a roman font, and comment
//    lines set wholly in it; a
//    line wholly in the code font continues running text only where the
//    line before broke off mid-sentence because it would not have fitted
//    (a long name wrapped onto a line of its own), and a lone code-font line
//    opens a paragraph when the text goes on in lower case where it would
//    not have fitted;
//  - a word cut at a line end ("exam-" + "ple") always continues.
// The blocks set apart from a page's lines (PageLayout::placed: listings,
// tables, images) go among the blocks of their page by position.
#pragma once

#include <vector>

#include "body_style.h"
#include "page_layout.h"

namespace pdf {

std::vector<TextBlock> BuildBlocks(std::vector<PageLayout> pages, const BodyStyle& body);

// Line starts this close (points) stand at the same x: glyph boxes and
// justified line ends spread that much.
inline constexpr float kAtEdgePt = 1.5f;
// A gap between runs of a line wider than this (ems) is more than a word
// space.
inline constexpr float kWideWordGapEm = 0.5f;

// The index of the line's run that starts at x after a gap wider than a
// word space (a term's description set beside it), or 0 when none does.
size_t RunSetApartAt(const Line& l, float x, float em);

// True when the text ends a sentence: ".", "!", "?" or ":" perhaps followed by
// closing quotes or brackets.
bool EndsSentence(const std::string& text);

}  // namespace pdf
