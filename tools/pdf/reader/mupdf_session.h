// A MuPDF context for one thread.
// Threads share no context: each reading thread makes its own session and
// opens the document in it, so MuPDF takes no locks (a shared context locks
// around every allocation, and the threads then wait on each other).
//
// Every byte MuPDF takes goes through the session's allocator, which
// refuses any one block over kMaxEngineBlock (no sound page needs one; a
// hostile stream may ask for gigabytes), and more than kMaxEngineBytes for
// all the sessions of the process together. MuPDF then frees what it
// caches and, failing that, reports the error like any other. The sessions
// take their share of the whole in slices, so that they seldom meet.
//
// MuPDF reports errors with setjmp/longjmp; the functions here turn them into
// PdfError exceptions with a one-line message, so callers never see fz_try.
#pragma once

#include <cstddef>
#include <string>

#include "pdf_error.h"

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

inline constexpr size_t kMaxEngineBlock = size_t{384} << 20;
inline constexpr size_t kMaxEngineBytes = size_t{768} << 20;

class MupdfSession {
 public:
  // `store_bytes` bounds the cache of decoded resources (fonts, images).
  explicit MupdfSession(size_t store_bytes = FZ_STORE_DEFAULT);
  ~MupdfSession();
  MupdfSession(const MupdfSession&) = delete;
  MupdfSession& operator=(const MupdfSession&) = delete;

  fz_context* context() const { return ctx_; }

  // The bytes MuPDF holds in the session, and those it has taken from
  // the process's share.
  struct Memory {
    size_t held = 0;
    size_t taken = 0;
  };

 private:
  Memory memory_;
  fz_context* ctx_ = nullptr;
};

// An open PDF. Throws PdfError when the file cannot be read as a PDF or
// needs a password to open (an owner password alone does not stop reading).
class OpenDocument {
 public:
  OpenDocument(fz_context* ctx, const std::string& path);
  ~OpenDocument();
  OpenDocument(const OpenDocument&) = delete;
  OpenDocument& operator=(const OpenDocument&) = delete;
  fz_document* get() const { return &doc_->super; }
  pdf_document* pdf() const { return doc_; }
  // Whether MuPDF had to rebuild the file's cross-reference (it is damaged).
  bool Repaired() const { return pdf_was_repaired(ctx_, doc_); }

 private:
  fz_context* ctx_;
  pdf_document* doc_ = nullptr;
};

}  // namespace pdf
