// Reads WordprocessingML 2003, the single-file XML document of Word 2003
// (namespace http://schemas.microsoft.com/office/word/2003/wordml, often
// saved as .xml or .doc). Its markup is nearly that of DOCX: the file is
// turned into the parts of a DOCX package in memory, which the DOCX reader
// reads.
#pragma once

#include <string>
#include <string_view>

#include "../model.h"

namespace doc {

// Throws DocError(kBadInput) naming display_name for malformed XML and for
// the limits the DOCX reader keeps.
Document ReadWordXml2003(std::string_view bytes, const std::string& display_name);

}  // namespace doc
