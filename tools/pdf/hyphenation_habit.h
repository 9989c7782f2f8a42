// The document's own words and its habit at line-end hyphens, which decide
// how the document builder joins a block's lines (hyphenation.h). The habit
// is a vote over the line-end hyphens the vocabulary can settle: where more
// of them join a word than keep their hyphen, the typesetter hyphenated, and
// a hyphen the vocabulary cannot settle joins too. Without that evidence a
// hyphen at a line's end is the word's own (browsers and word processors do
// not hyphenate unless asked). Code blocks do not vote.
#pragma once

#include <vector>

#include "hyphenation.h"
#include "text_blocks.h"

namespace pdf {

struct HyphenationHabit {
  Vocabulary vocabulary;   // the words of every block's lines
  bool hyphenates = true;  // the vote's outcome
};

HyphenationHabit LearnHyphenationHabit(const std::vector<TextBlock>& blocks);

}  // namespace pdf
