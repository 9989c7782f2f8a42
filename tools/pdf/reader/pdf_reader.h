// Reads a PDF into page data with MuPDF: text lines of styled spans, images,
// links, outline, document information and page labels.
//
// Pages are read on `threads` threads (each with its own MuPDF context and
// document handle); the result does not depend on the number of threads.
// Each page is read within the budget of page_budget.h: a page over it is
// read up to where the budget ran out; a page that cannot be read
// (damaged) or runs out of time is left out. Either way `warn` gets one
// line naming the pages, and the other pages convert.
//
// Throws PdfError with a one-line message when the file cannot be opened,
// needs a password, or has no page that could be read. Any other failure in
// any thread (std::bad_alloc) reaches the caller once all the threads have
// ended.
#pragma once

#include <string>

#include "page_data.h"
#include "pdf_error.h"

namespace pdf {

PdfContent ReadPdf(const std::string& path, int threads, const Warn& warn);

}  // namespace pdf
