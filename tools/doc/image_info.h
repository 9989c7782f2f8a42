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

// Why an image is too large to carry ("70 MB", "50000 x 30000 pixels"), or
// empty when it is not. Readers refuse such images: their pixels alone could
// take gigabytes in a reading system.
std::string ImageTooLarge(const std::string& bytes, const ImageInfo& info);

// The file extension for a media type InspectImage gives ("png", "jpg", ...).
std::string ExtensionForMediaType(const std::string& media_type);

}  // namespace doc
