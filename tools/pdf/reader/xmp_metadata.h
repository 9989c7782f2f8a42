// The XMP metadata packet a PDF may carry in its catalogue: title, creators,
// description, keywords and language, read where the document information
// dictionary lacks them. Only the packet's own text is read; nothing it
// names is fetched.
#pragma once

#include <string>

#include "page_data.h"

namespace pdf {

// The fields an XMP packet gives (dc:title, dc:creator joined with ", ",
// dc:description, pdf:Keywords or else dc:subject, dc:language); empty
// fields where it has none or is not well-formed XML.
DocumentInfo InfoFromXmp(const std::string& packet);

// Fills the empty fields of info from xmp.
void FillMissingInfo(DocumentInfo& info, const DocumentInfo& xmp);

}  // namespace pdf
