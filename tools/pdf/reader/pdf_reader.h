// Reads a PDF into page data with MuPDF: text lines of styled spans, images,
// links, outline, document information and page labels.
//
// Pages are read on `threads` threads (each with its own MuPDF context and
// document handle); the result does not depend on the number of threads.
// Throws PdfError with a one-line message when the file cannot be opened or
// needs a password. A page that fails to load becomes an empty page. Any
// other failure in any thread (std::bad_alloc) reaches the caller once all
// the threads have ended.
#pragma once

#include <string>

#include "page_data.h"
#include "pdf_error.h"

namespace pdf {

PdfContent ReadPdf(const std::string& path, int threads);

}  // namespace pdf
