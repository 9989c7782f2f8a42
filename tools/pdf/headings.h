// Headings. Where the PDF has an outline, its entries decide: a block on an
// entry's target page whose text matches the entry's title becomes a heading
// at the entry's level (or, failing that, the line at the entry's target
// that opens with the title), and other blocks set like matched headings
// take the level of their style. Without an outline, short blocks set apart
// from the body (bold, italic or larger) whose section numbers count up
// through the document are headings at their numbers' depth; so are blocks
// set larger than the body (or bold, where bold is rare in the paragraphs),
// levels ranked by size (or the level of the numbered ones set alike), a
// heading set over two blocks (a title's lines) joined into one. Numbered
// headings an outline leaves out count up with the listed ones. Bullet and
// option fragments and index letters are never headings.
#pragma once

#include <string>
#include <vector>

#include "body_style.h"
#include "text_blocks.h"

namespace pdf {

void MarkHeadings(std::vector<TextBlock>& blocks, const BodyStyle& body,
                  const std::vector<OutlineEntry>& outline);

// Letters and digits only, lower-cased, with a leading section number
// ("2.3", "IV.", "A.1") removed: how headings and outline titles compare.
std::string HeadingKey(const std::string& text);

}  // namespace pdf
