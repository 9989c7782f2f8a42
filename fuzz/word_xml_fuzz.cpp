// Any bytes as a Word 2003 XML document, read into the document model and written out.
#include "fuzz_input.h"
#include "readers/word_xml_2003_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::ReadAndWrite(data, size, doc::ReadWordXml2003);
}
