// Characters a typesetter builds from two glyphs drawn over each other. TeX
// without accented fonts sets "é" as "e" with a separate acute accent glyph
// placed over it, "ç" as "c" with a cedilla below, and "©" as "c" inside a
// large circle; the text layer reads them as two characters ("Fran¸cois",
// "c⃝"). A spacing accent or an enclosing circle whose glyph stands over a
// letter of about its size is composed with that letter into one
// character, when Unicode has one for the pair.
#pragma once

#include <vector>

#include "glyph_rows.h"

namespace pdf {

// rows: characters in drawing order, as LinesFromGlyphRows takes them. The
// composed character takes the letter's place and box; the accent or circle
// glyph leaves its row.
void ComposeOverstruckGlyphs(std::vector<std::vector<Glyph>>& rows);

}  // namespace pdf
