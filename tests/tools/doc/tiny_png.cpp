/*
 * Builds a PNG in memory: the signature, an IHDR chunk with the size, one IDAT chunk of
 * zlib-compressed rows and an empty IEND, each framed by AppendChunk.
 */
#include "tiny_png.h"

#include <zlib.h>

#include <cstdint>

namespace doc_test {
namespace {

// A chunk is its data length, the type, the data and then a CRC-32 over type and data only, all
// numbers big-endian.
void AppendChunk(std::string& png, const std::string& type, const std::string& data) {
  auto be32 = [&](uint32_t v) {
    for (int shift : {24, 16, 8, 0}) png += static_cast<char>((v >> shift) & 0xff);
  };
  be32(static_cast<uint32_t>(data.size()));
  std::string body = type + data;
  png += body;
  be32(static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string TinyPng(int width, int height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) {
    for (int shift : {24, 16, 8, 0}) header += static_cast<char>((v >> shift) & 0xff);
  }
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  AppendChunk(png, "IHDR", header);
  std::string raw;
  // Each row begins with filter byte 0 and then holds three bytes for every pixel, all of the same
  // colour.
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) raw += std::string("\x20\x60\xa0", 3);
  }
  // compressBound gives a buffer large enough for any input; compress updates size to the bytes
  // used, and the resize trims to that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(size);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace doc_test
