#include "html_tree.h"

#include <csetjmp>
#include <cstddef>
#include <cstdlib>

#include "../doc_error.h"

namespace doc {
namespace {

// Gumbo takes ten to twenty times a real page's size; a hostile page far more.
constexpr std::size_t kBaseBudget = 64u << 20;
constexpr std::size_t kBudgetPerByte = 48;

}  // namespace

struct HtmlTree::Arena {
  // Every block Gumbo holds, in a list, so that all can be released at once.
  struct alignas(std::max_align_t) Header {
    Header* previous;
    Header* next;
    std::size_t size;
  };
  Header* blocks = nullptr;
  std::size_t used = 0;
  std::size_t budget = 0;
  std::jmp_buf escape;

  static void* Allocate(void* userdata, std::size_t size) {
    auto* arena = static_cast<Arena*>(userdata);
    // Gumbo cannot recover from a failed allocation: the parse is abandoned
    // by jumping back to where it began.
    if (size > arena->budget - arena->used) std::longjmp(arena->escape, 1);
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (header == nullptr) std::longjmp(arena->escape, 1);
    header->previous = nullptr;
    header->next = arena->blocks;
    header->size = size;
    if (arena->blocks) arena->blocks->previous = header;
    arena->blocks = header;
    arena->used += size;
    return header + 1;
  }

  static void Release(void* userdata, void* pointer) {
    if (pointer == nullptr) return;
    auto* arena = static_cast<Arena*>(userdata);
    Header* header = static_cast<Header*>(pointer) - 1;
    if (header->previous) header->previous->next = header->next;
    if (header->next) header->next->previous = header->previous;
    if (arena->blocks == header) arena->blocks = header->next;
    arena->used -= header->size;
    std::free(header);
  }

  void ReleaseAll() {
    while (blocks) {
      Header* next = blocks->next;
      std::free(blocks);
      blocks = next;
    }
    used = 0;
  }
};

namespace {

// Kept free of C++ objects with destructors: a jump out of the parse lands here.
GumboOutput* ParseOrEscape(const GumboOptions* options, std::jmp_buf& escape, const char* text,
                           std::size_t length) {
  if (setjmp(escape) != 0) return nullptr;
  return gumbo_parse_with_options(options, text, length);
}

}  // namespace

HtmlTree::HtmlTree(std::string_view utf8, const std::string& display_name)
    : arena_(std::make_unique<Arena>()) {
  arena_->budget = kBaseBudget + kBudgetPerByte * utf8.size();
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &Arena::Allocate;
  options.deallocator = &Arena::Release;
  options.userdata = arena_.get();
  options.max_errors = 0;
  output_ = ParseOrEscape(&options, arena_->escape, utf8.data(), utf8.size());
  if (output_ == nullptr) {
    arena_->ReleaseAll();
    throw DocError(ExitCode::kBadInput,
                   display_name +
                       ": the page is built in a way no real page is (its elements "
                       "are nested too deeply to read)");
  }
}

HtmlTree::~HtmlTree() {
  arena_->ReleaseAll();
}

}  // namespace doc
