// The navigation files of an EPUB: the EPUB 3 nav document (table of
// contents, landmarks, page list) and the EPUB 2 toc.ncx for older readers.
#pragma once

#include <string>

#include "epub_book.h"

namespace doc {

std::string NavDocument(const EpubBook& book);
std::string NcxDocument(const EpubBook& book);

}  // namespace doc
