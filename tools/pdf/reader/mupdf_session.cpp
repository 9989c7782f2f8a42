#include "mupdf_session.h"

namespace pdf {

MupdfSession::MupdfSession(size_t store_bytes) {
  ctx_ = fz_new_context(nullptr, nullptr, store_bytes);
  if (!ctx_) throw PdfError("cannot start the PDF engine (out of memory)");
  fz_set_warning_callback(
      ctx_, [](void*, const char*) {}, nullptr);
  fz_set_error_callback(
      ctx_, [](void*, const char*) {}, nullptr);
  fz_register_document_handlers(ctx_);
}

MupdfSession::~MupdfSession() {
  fz_drop_context(ctx_);
}

OpenDocument::OpenDocument(fz_context* ctx, const std::string& path) : ctx_(ctx) {
  std::string failure;
  fz_try(ctx) {
    doc_ = fz_open_document(ctx, path.c_str());
  }
  fz_catch(ctx) {
    failure = fz_caught_message(ctx);
  }
  if (!failure.empty()) throw PdfError("cannot read the PDF: " + failure);
  if (fz_needs_password(ctx, doc_) && !fz_authenticate_password(ctx, doc_, "")) {
    fz_drop_document(ctx, doc_);
    throw PdfError("the PDF is protected by a password needed to open it");
  }
}

OpenDocument::~OpenDocument() {
  fz_drop_document(ctx_, doc_);
}

}  // namespace pdf
