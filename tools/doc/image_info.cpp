/*
 * Recognises an image's format from its leading bytes and reads its width and height from the
 * header where the format gives them. InspectImage fills the ImageInfo that ImageTooLarge checks
 * against byte, side and pixel limits, and ExtensionForMediaType maps its media type to a file
 * extension.
 */
#include "image_info.h"

#include <cstdint>

#include "svg_image.h"

namespace doc {
namespace {

constexpr std::size_t kMaxImageBytes = 64u << 20;
constexpr long long kMaxImagePixels = 400'000'000;
constexpr int kMaxImageSide = 40'000;

// Reads up to 4 bytes from at as an unsigned big-endian number; callers make sure at + bytes fits
// in b.
std::uint32_t BigEndian(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::uint32_t LittleEndian16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// Walks the JPEG segments to the first start-of-frame marker.
void ReadJpegSize(const std::string& b, ImageInfo& info) {
  // Starts after the two-byte start marker that InspectImage has already matched.
  std::size_t pos = 2;
  while (pos + 9 < b.size()) {
    if (static_cast<unsigned char>(b[pos]) != 0xFF) return;
    unsigned char marker = static_cast<unsigned char>(b[pos + 1]);
    if (marker == 0xFF) {
      ++pos;
      continue;
    }
    bool start_of_frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (start_of_frame) {
      info.height_px = static_cast<int>(BigEndian(b, pos + 5, 2));
      info.width_px = static_cast<int>(BigEndian(b, pos + 7, 2));
      return;
    }
    // The two-byte length counts itself but not the marker, so 2 is added to reach the next
    // segment.
    pos += 2 + BigEndian(b, pos + 2, 2);
  }
}

}  // namespace

ImageInfo InspectImage(const std::string& b) {
  ImageInfo info;
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    info.media_type = "image/png";
    info.width_px = static_cast<int>(BigEndian(b, 16, 4));
    info.height_px = static_cast<int>(BigEndian(b, 20, 4));
  } else if (b.size() >= 4 && b.compare(0, 3, "\xFF\xD8\xFF") == 0) {
    info.media_type = "image/jpeg";
    ReadJpegSize(b, info);
  } else if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
    info.media_type = "image/gif";
    info.width_px = static_cast<int>(LittleEndian16(b, 6));
    info.height_px = static_cast<int>(LittleEndian16(b, 8));
  } else if (IsSelfContainedSvg(b)) {
    info.media_type = "image/svg+xml";  // drawn at any size: no pixel dimensions
  }
  // A PNG side of 2^31 or more turns negative in the int cast; both sides are then treated as
  // unknown.
  if (info.width_px < 0 || info.height_px < 0) info.width_px = info.height_px = 0;
  return info;
}

std::string ExtensionForMediaType(const std::string& media_type) {
  if (media_type == "image/png") return "png";
  if (media_type == "image/jpeg") return "jpg";
  if (media_type == "image/gif") return "gif";
  if (media_type == "image/svg+xml") return "svg";
  return "bin";
}

std::string ImageTooLarge(const std::string& bytes, const ImageInfo& info) {
  // The shift by 20 rounds down to whole MB: 73,400,320 bytes give "70 MB".
  if (bytes.size() > kMaxImageBytes) return std::to_string(bytes.size() >> 20) + " MB";
  // The product is taken in long long because two sides of up to 40,000 overflow int. 20,000 x
  // 20,000 is exactly the pixel limit and passes.
  if (info.width_px > kMaxImageSide || info.height_px > kMaxImageSide ||
      static_cast<long long>(info.width_px) * info.height_px > kMaxImagePixels)
    return std::to_string(info.width_px) + " x " + std::to_string(info.height_px) + " pixels";
  return {};
}

}  // namespace doc
