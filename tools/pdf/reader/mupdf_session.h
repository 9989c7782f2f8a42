// A MuPDF context for one thread, with the document handlers registered.
// Threads share no context: each reading thread makes its own session and
// opens the document in it, so MuPDF takes no locks (a shared context locks
// around every allocation, and the threads then wait on each other).
//
// MuPDF reports errors with setjmp/longjmp; the functions here turn them into
// PdfError exceptions with a one-line message, so callers never see fz_try.
#pragma once

#include <cstddef>
#include <string>

#include "pdf_error.h"

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

class MupdfSession {
 public:
  // `store_bytes` bounds the cache of decoded resources (fonts, images).
  explicit MupdfSession(size_t store_bytes = FZ_STORE_DEFAULT);
  ~MupdfSession();
  MupdfSession(const MupdfSession&) = delete;
  MupdfSession& operator=(const MupdfSession&) = delete;

  fz_context* context() const { return ctx_; }

 private:
  fz_context* ctx_ = nullptr;
};

// An open document. Throws PdfError when the file cannot be read as a PDF or
// needs a password to open (an owner password alone does not stop reading).
class OpenDocument {
 public:
  OpenDocument(fz_context* ctx, const std::string& path);
  ~OpenDocument();
  OpenDocument(const OpenDocument&) = delete;
  OpenDocument& operator=(const OpenDocument&) = delete;
  fz_document* get() const { return doc_; }

 private:
  fz_context* ctx_;
  fz_document* doc_ = nullptr;
};

}  // namespace pdf
