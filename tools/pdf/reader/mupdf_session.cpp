#include "mupdf_session.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "mupdf_guard.h"

namespace pdf {

namespace {

// Each block carries its size in front, so that freeing it is counted too;
// the header keeps the block aligned as malloc's own.
constexpr size_t kHeader = alignof(std::max_align_t);
// Sessions take from and give back to the process's share this much at a
// time.
constexpr size_t kSlice = size_t{4} << 20;

using Memory = MupdfSession::Memory;

// What all the sessions have taken.
std::atomic<size_t> all_taken{0};

size_t& SizeOf(void* block) {
  return *reinterpret_cast<size_t*>(static_cast<char*>(block) - kHeader);
}

// Makes room in the session for `more` bytes, taking a slice from the
// process's share when needed; false when that would pass the limit.
bool Room(Memory& m, size_t more) {
  if (more > kMaxEngineBlock) return false;
  if (m.held + more <= m.taken) return true;
  size_t slice = (m.held + more - m.taken + kSlice - 1) / kSlice * kSlice;
  if (all_taken.fetch_add(slice) + slice > kMaxEngineBytes) {
    all_taken -= slice;
    return false;
  }
  m.taken += slice;
  return true;
}

// Gives back what the session holds no more, but a slice.
void GiveBack(Memory& m) {
  if (m.taken - m.held <= 2 * kSlice) return;
  size_t spare = (m.taken - m.held - kSlice) / kSlice * kSlice;
  m.taken -= spare;
  all_taken -= spare;
}

void* Allocate(void* user, size_t size) {
  auto* m = static_cast<Memory*>(user);
  if (!Room(*m, size)) return nullptr;
  char* raw = static_cast<char*>(std::malloc(kHeader + size));
  if (!raw) return nullptr;
  m->held += size;
  *reinterpret_cast<size_t*>(raw) = size;
  return raw + kHeader;
}

void Free(void* user, void* block) {
  if (!block) return;
  auto* m = static_cast<Memory*>(user);
  m->held -= SizeOf(block);
  std::free(static_cast<char*>(block) - kHeader);
  GiveBack(*m);
}

void* Reallocate(void* user, void* block, size_t size) {
  if (!block) return Allocate(user, size);
  if (size == 0) {
    Free(user, block);
    return nullptr;
  }
  auto* m = static_cast<Memory*>(user);
  size_t old = SizeOf(block);
  if (size > kMaxEngineBlock || (size > old && !Room(*m, size - old))) return nullptr;
  char* raw = static_cast<char*>(std::realloc(static_cast<char*>(block) - kHeader, kHeader + size));
  if (!raw) return nullptr;
  m->held = m->held - old + size;
  *reinterpret_cast<size_t*>(raw) = size;
  GiveBack(*m);
  return raw + kHeader;
}

}  // namespace

MupdfSession::MupdfSession(size_t store_bytes) {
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
  all_taken -= memory_.taken;
}

OpenDocument::OpenDocument(fz_context* ctx, const std::string& path) : ctx_(ctx) {
  // Opened as a PDF whatever the file's name or first bytes: MuPDF finds
  // the objects of a PDF whose header line is missing or damaged.
  pdf_document* doc = nullptr;
  bool encrypted = false;
  fz_var(doc);
  fz_var(encrypted);
  fz_try(ctx) {
    doc = pdf_open_document(ctx, path.c_str());
  }
  fz_catch(ctx) {
    // MuPDF's words stay inside: they only tell which of ours to use.
    encrypted = std::strstr(fz_caught_message(ctx), "crypt") != nullptr;
    doc = nullptr;
  }
  if (!doc) {
    throw PdfError(encrypted ? "the PDF is encrypted in a way this program cannot read"
                             : "the file is damaged or is no PDF: it cannot be opened");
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
