// Writes the model as an EPUB 3 book (with an EPUB 2 toc.ncx) that passes
// epubcheck. The same document always gives the same bytes.
#pragma once

#include <filesystem>
#include <string>

#include "../model.h"

namespace doc {

// Writes the book to `file`; display_name names it in errors and, without a
// title or heading in the document, its stem becomes the title.
void WriteEpub(const Document& document, const std::filesystem::path& file,
               const std::string& display_name);

}  // namespace doc
