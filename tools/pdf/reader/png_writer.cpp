#include "png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>

namespace pdf {

namespace {

// The level where libdeflate's files are no larger than zlib's default.
constexpr int kDeflateLevel = 6;

void AppendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

void AppendChunk(std::string& out, const char* type, const void* data, size_t size) {
  AppendBigEndian(out, static_cast<std::uint32_t>(size));
  size_t start = out.size();
  out.append(type, 4);
  if (size > 0) out.append(static_cast<const char*>(data), size);
  AppendBigEndian(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

std::uint32_t DotsPerMetre(int dpi) {
  return static_cast<std::uint32_t>(dpi * 100 / 2.54f + 0.5f);
}

}  // namespace

PngCanvas::PngCanvas(int width, int height, int channels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      channels_(channels),
      row_(static_cast<std::ptrdiff_t>(width_) * channels_ + 1),
      bytes_(new unsigned char[row_ * height_ + 1]) {}

std::string PngCanvas::Encode(int xres, int yres) {
  if (width_ == 0 || height_ == 0) return {};
  unsigned char* data = bytes_.get();
  bool gray = channels_ == 3;
  for (int y = 0; y < height_ && gray; ++y) {
    const unsigned char* p = data + y * row_ + 1;
    for (int x = 0; x < width_ && gray; ++x, p += 3) gray = p[0] == p[1] && p[1] == p[2];
  }
  std::ptrdiff_t row = row_;
  if (gray) {
    // Keep the first channel, in place: every byte moves to or before itself.
    row = width_ + 1;
    for (int y = 0; y < height_; ++y) {
      const unsigned char* from = data + y * row_ + 1;
      unsigned char* to = data + y * row + 1;
      for (int x = 0; x < width_; ++x) to[x] = from[3 * x];
    }
  }
  for (int y = 0; y < height_; ++y) data[y * row] = 0;  // rows unfiltered

  const size_t size = static_cast<size_t>(row) * height_;
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor);
  if (!compressor) return {};
  size_t bound = libdeflate_zlib_compress_bound(compressor.get(), size);
  // Not initialised: only the pages the compressed data reaches are touched.
  std::unique_ptr<unsigned char[]> deflated(new unsigned char[bound]);
  size_t deflated_size =
      libdeflate_zlib_compress(compressor.get(), data, size, deflated.get(), bound);
  if (deflated_size == 0) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width_));
  AppendBigEndian(header, static_cast<std::uint32_t>(height_));
  header += {8, static_cast<char>(gray || channels_ == 1 ? 0 : 2), 0, 0, 0};  // depth, colour...
  AppendChunk(png, "IHDR", header.data(), header.size());
  if (xres > 0 && yres > 0) {
    std::string physical;
    AppendBigEndian(physical, DotsPerMetre(xres));
    AppendBigEndian(physical, DotsPerMetre(yres));
    physical.push_back(1);  // the unit is the metre
    AppendChunk(png, "pHYs", physical.data(), physical.size());
  }
  AppendChunk(png, "IDAT", deflated.get(), deflated_size);
  AppendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace pdf
