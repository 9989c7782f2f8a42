// Page furniture: running headers and footers, page numbers and other lines
// in the top and bottom bands of the page that belong to the printed page,
// not to the text. They are removed from the pages' lines.
//
// A band line is furniture when it is set apart from the text by a gap and
// either its text (digits masked) repeats across pages, it is a page number
// ("12", "xiv", "Page 3 of 40", "- 7 -"), or it stands in the same place as
// such lines on many other pages (headers that change per chapter, odd and
// even pages alike). On pages with wide margins the bands reach further in
// for the line nearest the edge.
#pragma once

#include <string>
#include <vector>

#include "reader/page_data.h"

namespace pdf {

// The share of the page height at top and bottom searched for furniture.
inline constexpr float kFurnitureBand = 0.11f;
// Pages with wide margins (a typesetter's defaults on letter paper) set
// their headers and page numbers further in: the line nearest the edge is
// searched this far.
inline constexpr float kOutermostBand = 0.16f;

void RemoveFurniture(std::vector<Page>& pages);

// Images that are furniture too: the same picture on many pages (logos,
// backgrounds), and a picture under the whole page when the page has text
// (the scan beneath an OCR text layer).
void RemoveFurnitureImages(std::vector<Page>& pages);

// True for "12", "xiv", "Page 3", "Page 3 of 40", "3 / 40", "- 7 -".
bool IsPageNumberText(const std::string& text);

// The text with every run of digits replaced by '#', lower-cased and trimmed.
std::string MaskDigits(const std::string& text);

}  // namespace pdf
