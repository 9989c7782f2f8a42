// Records the bounds of the vector paths a page draws (fills and strokes),
// for the passes that read ruling, drawn bullets and shaded boxes.
#pragma once

#include <vector>

#include "page_data.h"

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

// At most this many shapes are kept per page (a drawn chart can hold
// hundreds of thousands of paths; the passes need the first few).
inline constexpr size_t kMaxShapes = 4000;

// Plays the display list through a recording device and appends the shapes
// to `out`, positions relative to origin. Throws MuPDF errors (call inside
// fz_try). Recording never allocates: it keeps no more shapes than `out`
// has room for (reserve kMaxShapes more first).
void RecordShapes(fz_context* ctx, fz_display_list* list, fz_point origin, fz_cookie* cookie,
                  std::vector<Shape>& out);

}  // namespace pdf
