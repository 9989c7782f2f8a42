// Writes 8-bit gray or RGB pixels as PNG. Rows go unfiltered (rendered text
// pages compress best that way) and are deflated by libdeflate, which gives
// smaller files than zlib's default level in less than half the time.
#pragma once

#include <cstddef>
#include <string>

namespace pdf {

struct PngPixels {
  const unsigned char* samples = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next
  int channels = 3;           // bytes per pixel in `samples`: 1 (gray) or 3 (RGB)
  bool gray = false;          // write only the first channel, as a gray picture
  int xres = 0, yres = 0;     // dots per inch, or 0 when unknown
};

// The PNG file, or empty when memory runs out.
std::string EncodePng(const PngPixels& pixels);

}  // namespace pdf
