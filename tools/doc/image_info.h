// What the library needs to know about an image from its bytes alone.
#pragma once

#include <string>

namespace doc {

struct ImageInfo {
  std::string media_type;  // empty when the format is not one an e-book may carry
  int width_px = 0;        // 0 when the header does not say
  int height_px = 0;
};

// Recognises PNG, JPEG, GIF and self-contained SVG (see svg_image.h) by
// content. Other formats (EMF, TIFF, SVG with scripts or outside references,
// ...) get no media type: writers show such an image by its alt text.
ImageInfo InspectImage(const std::string& bytes);

// The file extension for a media type InspectImage gives ("png", "jpg", ...).
std::string ExtensionForMediaType(const std::string& media_type);

}  // namespace doc
