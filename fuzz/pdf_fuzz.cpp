// Any bytes as a PDF, through the whole analysis (on one thread, as the
// fuzzer runs one input at a time), and the document it makes written out.
// The warnings about pages left out are the tool's normal output: ignored.
#include "fuzz_input.h"
#include "pdf_to_document.h"
#include "reader/pdf_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    pdf::PdfSource source = pdf::PdfSource::InMemory(fuzz::Bytes(data, size));
    fuzz::WriteInMemory(pdf::PdfToDocument(source, 1, [](const std::string&) {}));
  } catch (const pdf::PdfError&) {
  }
  return 0;
}
