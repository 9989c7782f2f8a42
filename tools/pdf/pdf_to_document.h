// The PDF reader: a PDF file to the document model, through the layout
// passes in order (furniture, reading order, blocks, headings, lists).
#pragma once

#include <string>

#include "model.h"

namespace pdf {

// Throws PdfError (see reader/pdf_error.h) when the file cannot be read.
doc::Document PdfToDocument(const std::string& path, int threads);

}  // namespace pdf
