// The font table of a Word 97-2003 file, as far as the reader needs it:
// which fonts are fixed-pitch, so that text set in them reads as code.
#pragma once

#include <vector>

#include "byte_view.h"

namespace doc {

// By font index, whether the font's name is one of a fixed-pitch family.
// Throws DamagedData when the table (SttbfFfn) is malformed.
std::vector<bool> ReadMonospaceFonts(const ByteView& font_table);

}  // namespace doc
