// Pictures of a page: the raster images it draws, the whole page rendered
// when its text cannot be used (scans, unmapped fonts) or as a cover, and
// areas of it rendered (vector drawings).
// Decoding is bounded: a picture is never decoded larger than kMaxImageSide
// pixels on its longer side, whatever the size the file claims.
#pragma once

#include "page_data.h"

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

inline constexpr int kMaxImageSide = 2000;
// Images smaller than this on the page (points) are decoration.
inline constexpr float kTinyImage = 24;

// The pixmap as PNG bytes, empty on failure. A colour picture whose pixels
// are all gray (most rendered text pages) is written in PNG's gray form: the
// same pixels from a third of the data, so quicker and smaller.
std::string PngOf(fz_context* ctx, fz_pixmap* pix);

// The images of a structured-text page (made with FZ_STEXT_PRESERVE_IMAGES),
// in drawing order; JPEG data passes through unchanged, others become PNG.
std::vector<PageImage> ImagesOf(fz_context* ctx, fz_stext_page* text, fz_point origin,
                                const Box& page_box);

// An area of the page (page coordinates, origin at its top left; the page
// box for the whole page) drawn at up to 150 dpi as a PNG, within the
// page's budget (page_budget.h): a page over it is drawn as far as it is
// read. Empty bytes when MuPDF fails.
PageImage RenderArea(fz_context* ctx, fz_page* page, const Box& area, fz_cookie* cookie);

}  // namespace pdf
