// Text recognition for the pages the reader found no usable text on
// (Page::needs_recognition: scans, photographs of pages, fonts without a usable
// mapping to characters): their words become page lines like any others,
// pictures on them stay pictures, and a page recognised poorly stays a
// picture with its recognised text as the alternative text.
//
// The document is recognised in one language, chosen before any page is
// read so that every thread reads in it: the language the document declares,
// else the one its other text is in, else the one the first recognised
// pages are in (their script, then their words). A language whose data is
// not installed is reported through `warn`, and the best installed one
// serves. A document that declared no language gets the one it was read in.
//
// Pages are recognised side by side on `threads` threads, each with a
// recognition engine of its own; the result is the same for any number.
// Without any recognition data installed, the pages are kept as pictures.
#pragma once

#include <string>

#include "page_data.h"
#include "page_pool.h"
#include "pdf_error.h"

namespace pdf {

// Each page is drawn within the page budget (page_budget.h) and recognised
// within kMaxRecognitionTime (ocr_page.h). `warn` may be empty.
void RecognisePages(const PdfSource& source, PdfContent& content, const Warn& warn);

}  // namespace pdf
