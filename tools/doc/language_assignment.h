// The languages of a document read from a source that rarely says them
// right (a PDF): the document's is the language most of its text is in,
// and a block whose text is clearly in another language gets its own.
//  - Each heading and paragraph is guessed (language_guess.h); the text's
//    main language is the one most guessed text is in.
//  - Walking the blocks from that language, a block keeps the language
//    before it where that is one of its candidates, or where it is too short
//    to say; it takes its own guess where it has none of the language before
//    it, and is either in another script or long enough (a paragraph, not a
//    line) for the statistics to be trusted.
//  - Languages the source declares for its text (a tagged PDF's structure
//    elements), with how much each holds, win over guessing: the document's
//    is the one holding most, and a guess takes the declared tag of its
//    language ("ar" becomes "ar-SA").
//  - Otherwise the document keeps the language its metadata names unless
//    its text is mainly in another.
// A block keeps no language of its own where it is the document's.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "model.h"

namespace doc {

void AssignLanguages(Document& document, const std::map<std::string, std::size_t>& declared);

}  // namespace doc
