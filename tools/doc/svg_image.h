// Telling an SVG image that a book may carry as it is from one it may not.
#pragma once

#include <optional>
#include <string>

namespace doc {

// True when bytes are a well-formed SVG document (root "svg" in the SVG
// namespace) that runs nothing and reaches nothing outside itself: no
// scripts, event attributes, foreign objects, document type declaration,
// or links and style references other than to its own "#fragments". Such an
// image is a core media type of EPUB 3 and shows in every reading system;
// any other SVG is treated like an unknown format.
bool IsSelfContainedSvg(const std::string& bytes);

// A self-contained form of an SVG image: the bytes themselves when they are
// one already, else a copy without the scripts, event attributes, foreign
// objects, outside links and style references. Nothing when the bytes are
// not a well-formed SVG document or declare a document type.
std::optional<std::string> SelfContainedSvgOf(const std::string& bytes);

}  // namespace doc
