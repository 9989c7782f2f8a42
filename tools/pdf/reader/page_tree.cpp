#include "page_tree.h"

#include <unordered_set>
#include <vector>

#include "mupdf_guard.h"

namespace pdf {

namespace {

// Whether `node` is an inner node of the tree, and its kids if it is. A
// node is inner as MuPDF's own page lookup sees it: of type Pages, or
// untyped with kids and no media box of its own; anything else (even an
// object that is missing or cannot be read) is a page, one that may fail
// to load.
bool IsInner(fz_context* ctx, pdf_obj* node, std::vector<pdf_obj*>& kids) {
  pdf_obj* array = nullptr;
  bool inner = false;
  int count = 0;
  if (!MupdfSucceeds(ctx,
                     [&] {
                       pdf_obj* type = pdf_dict_get(ctx, node, PDF_NAME(Type));
                       inner = type ? pdf_name_eq(ctx, type, PDF_NAME(Pages))
                                    : pdf_dict_get(ctx, node, PDF_NAME(Kids)) &&
                                          !pdf_dict_get(ctx, node, PDF_NAME(MediaBox));
                       array = pdf_dict_get(ctx, node, PDF_NAME(Kids));
                       count = pdf_array_len(ctx, array);
                     }) ||
      !inner) {
    return false;
  }
  kids.clear();
  for (int i = 0; i < count; ++i) {
    pdf_obj* kid = nullptr;
    if (MupdfSucceeds(ctx, [&] { kid = pdf_array_get(ctx, array, i); })) kids.push_back(kid);
  }
  return true;
}

}  // namespace

int CountPages(fz_context* ctx, pdf_document* doc) {
  int stated = 0;
  pdf_obj* root = nullptr;
  if (!MupdfSucceeds(ctx, [&] {
        stated = pdf_count_pages(ctx, doc);
        root = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages");
      })) {
    return 0;
  }
  // Depth first, so the walk meets the pages in order and may stop early;
  // an inner node met again (a loop) is passed over.
  std::vector<pdf_obj*> pending{root};
  std::unordered_set<pdf_obj*> seen_inner;
  std::vector<pdf_obj*> kids;
  int pages = 0;
  while (!pending.empty() && pages < stated) {
    pdf_obj* node = pending.back();
    pending.pop_back();
    if (!IsInner(ctx, node, kids)) {
      if (node != root) ++pages;
      continue;
    }
    pdf_obj* resolved = nullptr;
    if (!MupdfSucceeds(ctx, [&] { resolved = pdf_resolve_indirect_chain(ctx, node); }) ||
        !seen_inner.insert(resolved).second) {
      continue;
    }
    pending.insert(pending.end(), kids.rbegin(), kids.rend());
  }
  return pages;
}

}  // namespace pdf
