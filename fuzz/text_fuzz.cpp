// Any bytes as a plain text file, read into the document model and written out.
#include "fuzz_input.h"
#include "readers/plain_text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::ReadAndWrite(data, size, doc::ReadPlainText);
}
