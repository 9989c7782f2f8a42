// Footnotes: small type at the foot of a page, below the text, whose first
// line starts with a marker ("1", "²", "*", "†"). Each marker in that block
// starts a note; the notes leave the page's lines for Page::notes, and the
// document builder links them from the raised markers in the text. Lines
// above the first marker finish the last note of an earlier page.
#pragma once

#include <string>
#include <vector>

#include "reader/page_data.h"

namespace pdf {

void ExtractFootnotes(std::vector<Page>& pages);

// The note marker a line starts with, or empty: a raised first span, or a
// number or symbol followed by a space.
std::string LeadingNoteMarker(const Line& line);

}  // namespace pdf
