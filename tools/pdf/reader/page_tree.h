// How many pages a PDF has: the count its page tree states, but never more
// than the tree really holds. A damaged or hostile file may claim billions
// of pages over a few, or make its tree loop.
#pragma once

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

// The tree is walked without recursion, each node once, and the walk ends
// at the stated count: a sound file costs a look at each page object.
int CountPages(fz_context* ctx, pdf_document* doc);

}  // namespace pdf
