// The PDF's outline (its bookmarks) as entries in reading order, each with
// its level and the place it goes to.
//
// The outline tree is walked without recursion, each entry once however
// the file links them (a damaged or hostile file may loop), down to
// kMaxOutlineDepth levels: deeper entries, which no reader could use as
// headings, are left out, as is everything past kMaxOutlineEntries.
#pragma once

#include <vector>

#include "page_data.h"

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

inline constexpr int kMaxOutlineDepth = 32;
inline constexpr size_t kMaxOutlineEntries = 100000;

std::vector<OutlineEntry> ReadOutline(fz_context* ctx, pdf_document* doc);

}  // namespace pdf
