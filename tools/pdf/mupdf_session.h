// A MuPDF context that several threads may share, and the documents opened
// in it. Every thread works in its own clone of the context (MuPDF's rule);
// the locks MuPDF asks for are owned here.
//
// MuPDF reports errors with setjmp/longjmp; the functions here turn them into
// PdfError exceptions with a one-line message, so callers never see fz_try.
#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

struct PdfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class MupdfSession {
 public:
  MupdfSession();
  ~MupdfSession();
  MupdfSession(const MupdfSession&) = delete;
  MupdfSession& operator=(const MupdfSession&) = delete;

  fz_context* context() const { return ctx_; }

 private:
  std::mutex locks_[FZ_LOCK_MAX];
  fz_locks_context lock_table_{};
  fz_context* ctx_ = nullptr;
};

// A clone of a session's context for one thread; dropped at scope end.
class ThreadContext {
 public:
  explicit ThreadContext(const MupdfSession& session);
  ~ThreadContext();
  ThreadContext(const ThreadContext&) = delete;
  ThreadContext& operator=(const ThreadContext&) = delete;
  fz_context* get() const { return ctx_; }

 private:
  fz_context* ctx_;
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
