// Underscores drawn as short rules. TeX sets "\_" in a text font without an
// underscore glyph as a rule on the baseline, so the text layer reads
// "size_t" as "size t"; a rule of that shape (filled or stroked) in the gap between two
// characters of a row goes back into the row as "_".
#pragma once

#include <vector>

#include "glyph_rows.h"

namespace pdf {

// rows: characters in drawing order, as LinesFromGlyphRows takes them.
void AddDrawnUnderscores(std::vector<std::vector<Glyph>>& rows, const std::vector<Shape>& shapes);

}  // namespace pdf
