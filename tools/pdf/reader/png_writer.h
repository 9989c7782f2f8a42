// Writes 8-bit gray or RGB pixels as PNG. Rows go unfiltered (rendered text
// pages compress best that way) and are deflated by libdeflate, which gives
// smaller files than zlib's default level in less than half the time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace pdf {

// Pixels held the way PNG stores them, each row after its filter byte, so
// that MuPDF can draw straight into them and nothing is copied to encode
// them. Not initialised: the caller fills every pixel.
class PngCanvas {
 public:
  // `channels`: 1 (gray) or 3 (RGB). Throws std::bad_alloc.
  PngCanvas(int width, int height, int channels);

  unsigned char* samples() { return bytes_.get() + 1; }  // the first row's first pixel
  std::ptrdiff_t stride() const { return row_; }         // bytes from one row to the next
  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }

  // The PNG file (xres, yres: dots per inch, 0 when unknown), or empty when
  // the canvas is empty or memory runs out. RGB pixels that are all gray are
  // written in PNG's gray form: the same pixels from a third of the data.
  // The canvas's pixels are spent.
  std::string Encode(int xres, int yres);

 private:
  int width_, height_, channels_;
  std::ptrdiff_t row_;
  std::unique_ptr<unsigned char[]> bytes_;
};

}  // namespace pdf
