// Any bytes as a Rich Text Format document, read into the document model and written out.
#include "fuzz_input.h"
#include "readers/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::ReadAndWrite(data, size, doc::ReadRtf);
}
