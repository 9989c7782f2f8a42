// Reads a Word 97-2003 binary document (.doc) into the document model: the
// compound file, then the Word streams inside it.
#pragma once

#include <string>

#include "../model.h"
#include "../package/zip_reader.h"

namespace doc {

// Reads the document from its bytes (a whole file in memory), so that it can
// be read from anywhere. Throws DocError(kBadInput) naming display_name, with
// the cause on one line, for a damaged or encrypted file and for a compound
// file that holds something else (a spreadsheet, an encrypted DOCX).
Document ReadDoc(PackageBytes file, const std::string& display_name);

}  // namespace doc
