#include "png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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

std::string EncodePng(const PngPixels& p) {
  if (p.width <= 0 || p.height <= 0) return {};
  const int out_channels = p.gray ? 1 : p.channels;
  const size_t row = static_cast<size_t>(p.width) * out_channels + 1;  // filter byte first
  std::vector<unsigned char> rows(row * p.height);
  for (int y = 0; y < p.height; ++y) {
    const unsigned char* in = p.samples + y * p.stride;
    unsigned char* out = rows.data() + y * row;
    *out++ = 0;  // no filter
    if (out_channels == p.channels) {
      std::copy(in, in + row - 1, out);
    } else {
      for (int x = 0; x < p.width; ++x) out[x] = in[x * p.channels];
    }
  }
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor);
  if (!compressor) return {};
  std::vector<unsigned char> deflated(
      libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
  size_t deflated_size = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(),
                                                  deflated.data(), deflated.size());
  if (deflated_size == 0) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(p.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(p.height));
  header += {8, static_cast<char>(out_channels == 1 ? 0 : 2), 0, 0, 0};  // depth, colour, ...
  AppendChunk(png, "IHDR", header.data(), header.size());
  if (p.xres > 0 && p.yres > 0) {
    std::string physical;
    AppendBigEndian(physical, DotsPerMetre(p.xres));
    AppendBigEndian(physical, DotsPerMetre(p.yres));
    physical.push_back(1);  // the unit is the metre
    AppendChunk(png, "pHYs", physical.data(), physical.size());
  }
  AppendChunk(png, "IDAT", deflated.data(), deflated_size);
  AppendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace pdf
