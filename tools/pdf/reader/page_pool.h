// Work on the pages of a document side by side: each thread opens the
// document in a MuPDF session of its own (threads share no context, so
// MuPDF takes no locks), and the threads take the pages one after the other
// as they finish the last. The calling thread takes part with the session
// it has open already.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

// The document as the calling thread has it open, and what the other
// threads need to open it themselves.
struct PdfSource {
  std::string path;
  int threads = 1;
  size_t store_bytes = 0;  // each new session's cache
  fz_context* ctx = nullptr;
  fz_document* doc = nullptr;
};

// Does the work of one page, by its position in the list of work.
using PageWork = std::function<void(int item)>;
// Runs once on each thread with the thread's context and document, and
// gives the work of a page (which may hold what the thread needs, such as
// a recognition engine of its own).
using ThreadStart = std::function<PageWork(fz_context* ctx, fz_document* doc)>;

// Works through items 0 to count - 1 on up to `source.threads` threads. A
// thread that cannot open the document leaves its share to the others; any
// other failure (std::bad_alloc) stops the work and reaches the caller once
// every thread has ended.
void WorkOnPages(const PdfSource& source, int count, const ThreadStart& start);

}  // namespace pdf
