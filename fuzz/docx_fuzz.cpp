// Any bytes as a DOCX package, read into the document model and written out.
#include "fuzz_input.h"
#include "readers/docx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::ReadAndWrite(data, size, [](std::string_view bytes, const std::string& name) {
    return doc::ReadDocx(doc::PackageBytes{bytes}, name);
  });
}
