// What the fuzz targets share: the input as bytes, and the writers that need
// no file, so that whatever a reader makes of an input is also written once.
//
// A target lets doc::DocError (the library's one way of refusing an input)
// end its reading quietly; any other exception escapes to libFuzzer, which
// reports it as a fault, because the library promises to throw nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "doc_error.h"
#include "model.h"

namespace fuzz {

// The name readers give the input in their messages.
inline constexpr char kInputName[] = "fuzz input";

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Writes the document as HTML, plain text and Markdown, and lays it out as an
// EPUB, all in memory.
void WriteInMemory(const doc::Document& document);

// The whole body of a target whose reader takes the bytes and a name:
// reads the input and writes what it makes. Always 0, as libFuzzer wants.
template <typename Reader>
int ReadAndWrite(const std::uint8_t* data, std::size_t size, Reader read) {
  try {
    WriteInMemory(read(Bytes(data, size), kInputName));
  } catch (const doc::DocError&) {
  }
  return 0;
}

}  // namespace fuzz
