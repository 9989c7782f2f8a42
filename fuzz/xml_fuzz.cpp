// Any bytes as an XML part of a DOCX package, read as each kind of part the
// library reads: styles, numbering, and a body (in a package with no other
// parts), which is then written out. Mutating the XML itself reaches far
// more of the reader than mutating a compressed package does.
#include <pugixml.hpp>

#include "doc_error.h"
#include "fuzz_input.h"
#include "readers/docx_body_reader.h"
#include "readers/ooxml_xml.h"

namespace {

// An empty ZIP archive: its end record alone.
constexpr char kEmptyPackage[22] = {'P', 'K', 5, 6};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string xml(fuzz::Bytes(data, size));
  try {
    pugi::xml_document part;
    doc::ParseOoxmlPart(part, xml, "word/document.xml", fuzz::kInputName);
    pugi::xml_node root = part.document_element();
    doc::DocxStyles styles(root);
    doc::DocxNumbering numbering(root);
    doc::DocxPackage package(doc::PackageBytes{{kEmptyPackage, sizeof kEmptyPackage}},
                             fuzz::kInputName);
    doc::Document document;
    doc::DocxReadState state{package, styles, numbering, document, {}};
    document.blocks =
        doc::DocxBodyReader(state, "word/document.xml").ReadBlocks(root.child("w:body"));
    fuzz::WriteInMemory(document);
  } catch (const doc::DocError&) {
  }
  return 0;
}
