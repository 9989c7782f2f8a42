// Any bytes as a HTML page, read into the document model and written out.
#include "fuzz_input.h"
#include "readers/html_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::ReadAndWrite(data, size, doc::ReadHtml);
}
