// Right-to-left text in logical order. Producers draw right-to-left text in
// visual order, in logical order or glyph by glyph, so only where each glyph
// stands counts:
//  - before the rows become lines, a row holding right-to-left letters takes
//    in the rows drawn right after it on its baseline (glyph by glyph
//    drawing gives a row per glyph) and is sorted left to right, each
//    combining mark kept right after the letter it sits on;
//  - once they are lines, each line with right-to-left letters goes from
//    that visual order to logical order by the Unicode Bidirectional
//    Algorithm (ICU's inverse reordering: Latin words, numbers and brackets
//    inside keep their own order), and Arabic and Hebrew presentation forms
//    become the letters they show (lam-alef: lam, alef).
// Rows and lines without right-to-left letters are left as they are.
#pragma once

#include <vector>

#include "glyph_rows.h"
#include "page_data.h"

namespace pdf {

void ArrangeRightToLeftRows(std::vector<std::vector<Glyph>>& rows);

// The paragraph direction a line is read in is the page's: right to left
// when most letters of the page's lines with right-to-left letters are.
void PutInLogicalOrder(std::vector<Line>& lines);

}  // namespace pdf
