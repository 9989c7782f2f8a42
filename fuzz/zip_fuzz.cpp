// Any bytes as a ZIP package: the entries the readers ask for are read within
// the package's limits, or the package is refused.
#include "doc_error.h"
#include "fuzz_input.h"
#include "package/zip_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    doc::ZipReader zip(doc::PackageBytes{fuzz::Bytes(data, size)}, fuzz::kInputName);
    for (const char* name : {"mimetype", "[Content_Types].xml", "_rels/.rels", "word/document.xml",
                             "word/_rels/document.xml.rels", "word/styles.xml", "docProps/core.xml",
                             "META-INF/container.xml"}) {
      if (zip.Has(name)) zip.Read(name);
    }
  } catch (const doc::DocError&) {
  }
  return 0;
}
