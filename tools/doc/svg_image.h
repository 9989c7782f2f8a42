// Telling an SVG image that a book may carry as it is from one it may not.
#pragma once

#include <string>

namespace doc {

// True when bytes are a well-formed SVG document (root "svg" in the SVG
// namespace) that runs nothing and reaches nothing outside itself: no
// scripts, event attributes, foreign objects, document type declaration,
// or links and style references other than to its own "#fragments". Such an
// image is a core media type of EPUB 3 and shows in every reading system;
// any other SVG is treated like an unknown format.
bool IsSelfContainedSvg(const std::string& bytes);

}  // namespace doc
