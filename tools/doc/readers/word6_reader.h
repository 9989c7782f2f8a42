// The text of a Word 6.0 or Word 95 document, which stores its characters
// in one 8-bit stretch of the WordDocument stream: paragraphs of plain text,
// without formatting, lists or tables.
#pragma once

#include "../model.h"
#include "byte_view.h"

namespace doc {

// True for a fast-saved file, whose text is in pieces this reader does not follow.
bool IsFastSavedWord6(const ByteView& word_document);

// Throws DamagedData when the text lies outside the stream.
Document ReadWord6Text(const ByteView& word_document);

}  // namespace doc
