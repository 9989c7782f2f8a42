#include "mupdf_session.h"

#include <cstddef>
#include <cstdlib>

#include "mupdf_guard.h"

namespace pdf {

namespace {

// Each block carries its size in front, so that freeing it is counted too;
// the header keeps the block aligned as malloc's own.
constexpr size_t kHeader = alignof(std::max_align_t);

using Memory = MupdfSession::Memory;

size_t& SizeOf(void* block) {
  return *reinterpret_cast<size_t*>(static_cast<char*>(block) - kHeader);
}

bool Allowed(const Memory& m, size_t more) {
  return more <= kMaxEngineBlock && m.held + more <= m.limit;
}

void* Allocate(void* user, size_t size) {
  auto* m = static_cast<Memory*>(user);
  if (!Allowed(*m, size)) return nullptr;
  char* raw = static_cast<char*>(std::malloc(kHeader + size));
  if (!raw) return nullptr;
  m->held += size;
  *reinterpret_cast<size_t*>(raw) = size;
  return raw + kHeader;
}

void Free(void* user, void* block) {
  if (!block) return;
  static_cast<Memory*>(user)->held -= SizeOf(block);
  std::free(static_cast<char*>(block) - kHeader);
}

void* Reallocate(void* user, void* block, size_t size) {
  if (!block) return Allocate(user, size);
  if (size == 0) {
    Free(user, block);
    return nullptr;
  }
  auto* m = static_cast<Memory*>(user);
  size_t old = SizeOf(block);
  if (size > old && !Allowed(*m, size - old)) return nullptr;
  if (size > kMaxEngineBlock) return nullptr;
  char* raw = static_cast<char*>(std::realloc(static_cast<char*>(block) - kHeader, kHeader + size));
  if (!raw) return nullptr;
  m->held = m->held - old + size;
  *reinterpret_cast<size_t*>(raw) = size;
  return raw + kHeader;
}

// Runs within the caller's fz_try.
pdf_document* OpenPdf(fz_context* ctx, const PdfSource& source) {
  if (!source.in_memory()) return pdf_open_document(ctx, source.path().c_str());
  const auto* bytes = reinterpret_cast<const unsigned char*>(source.bytes().data());
  fz_stream* stream = fz_open_memory(ctx, bytes, source.bytes().size());
  pdf_document* doc = nullptr;
  fz_try(ctx) {
    doc = pdf_open_document_with_stream(ctx, stream);
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stream);
  }
  fz_catch(ctx) {
    fz_rethrow(ctx);
  }
  return doc;
}

}  // namespace

MupdfSession::MupdfSession(size_t store_bytes, size_t memory_limit) {
  memory_.limit = memory_limit;
  const fz_alloc_context counted{&memory_, Allocate, Reallocate, Free};
  ctx_ = fz_new_context(&counted, nullptr, store_bytes);
  if (!ctx_) throw PdfError("not enough memory to start reading the PDF");
  fz_set_warning_callback(
      ctx_, [](void*, const char*) {}, nullptr);
  fz_set_error_callback(
      ctx_, [](void*, const char*) {}, nullptr);
}

MupdfSession::~MupdfSession() {
  fz_drop_context(ctx_);
}

OpenDocument::OpenDocument(fz_context* ctx, const PdfSource& source) : ctx_(ctx) {
  // Opened as a PDF whatever the file's name or first bytes: MuPDF finds
  // the objects of a PDF whose header line is missing or damaged.
  pdf_document* doc = nullptr;
  if (!MupdfSucceeds(ctx, [&] { doc = OpenPdf(ctx, source); }) || !doc) {
    throw PdfError("the file is damaged or is no PDF: it cannot be opened");
  }
  doc_ = doc;
  int needs = 0, opens = 0;
  if (!MupdfSucceeds(ctx, [&] {
        needs = pdf_needs_password(ctx, doc);
        opens = !needs || pdf_authenticate_password(ctx, doc, "");
      })) {
    pdf_drop_document(ctx, doc_);
    throw PdfError("the PDF is encrypted in a way this program cannot read");
  }
  if (!opens) {
    pdf_drop_document(ctx, doc_);
    throw PdfError("the PDF is protected by a password needed to open it");
  }
}

OpenDocument::~OpenDocument() {
  pdf_drop_document(ctx_, doc_);
}

}  // namespace pdf
