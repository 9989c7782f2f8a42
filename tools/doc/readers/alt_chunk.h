// Alternative format chunks (w:altChunk): parts in another format that a
// DOCX document imports where the chunk stands, usually HTML.
#pragma once

#include <string>

#include "../model.h"

namespace doc {

// The blocks of a chunk's part, found by its content: HTML keeps its text and
// structure (html_text.h), plain text a paragraph per line. For a format not
// read here (RTF, a Word package, a web archive) the blocks are empty and
// unread_format names it.
Blocks AltChunkBlocks(const std::string& bytes, std::string& unread_format);

}  // namespace doc
