#include "outline.h"

#include <unordered_set>

#include "mupdf_guard.h"

namespace pdf {

namespace {

// One outline item as MuPDF gives it: pointers into the document's objects
// and a link address of MuPDF's own (freed by the caller).
struct RawItem {
  const char* title = "";
  char* uri = nullptr;
  bool external = false;
  int page = -1;
  float y = 0;
  pdf_obj* first = nullptr;  // its first child
  pdf_obj* next = nullptr;   // its next sibling
};

bool ReadItem(fz_context* ctx, pdf_document* doc, pdf_obj* dict, RawItem& item) {
  return MupdfSucceeds(ctx, [&] {
    item.title = pdf_to_text_string(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Title)));
    if (pdf_obj* dest = pdf_dict_get(ctx, dict, PDF_NAME(Dest))) {
      item.uri = pdf_parse_link_dest(ctx, doc, dest);
    } else if (pdf_obj* action = pdf_dict_get(ctx, dict, PDF_NAME(A))) {
      item.uri = pdf_parse_link_action(ctx, doc, action, -1);
    }
    item.external = item.uri && fz_is_external_link(ctx, item.uri);
    if (item.uri && !item.external) {
      float x = 0;
      item.page = pdf_resolve_link(ctx, doc, item.uri, &x, &item.y);
    }
    item.first = pdf_dict_get(ctx, dict, PDF_NAME(First));
    item.next = pdf_dict_get(ctx, dict, PDF_NAME(Next));
  });
}

}  // namespace

std::vector<OutlineEntry> ReadOutline(fz_context* ctx, pdf_document* doc) {
  std::vector<OutlineEntry> out;
  pdf_obj* top = nullptr;
  if (!MupdfSucceeds(
          ctx, [&] { top = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Outlines/First"); })) {
    return out;
  }
  // Items still to read, with their levels: a child goes before the next
  // sibling of its parent, as in reading order.
  std::vector<std::pair<pdf_obj*, int>> pending;
  if (top) pending.emplace_back(top, 1);
  std::unordered_set<pdf_obj*> seen;
  while (!pending.empty() && out.size() < kMaxOutlineEntries) {
    auto [ref, level] = pending.back();
    pending.pop_back();
    pdf_obj* dict = nullptr;
    bool is_dict = false;
    if (!MupdfSucceeds(ctx,
                       [&] {
                         dict = pdf_resolve_indirect_chain(ctx, ref);
                         is_dict = pdf_is_dict(ctx, dict);
                       }) ||
        !is_dict || !seen.insert(dict).second) {
      continue;
    }
    RawItem item;
    bool read = ReadItem(ctx, doc, dict, item);
    fz_free(ctx, item.uri);
    if (!read) continue;
    OutlineEntry& e = out.emplace_back();
    e.title = item.title;
    e.level = level;
    if (!item.external) {
      e.page = item.page;
      e.y = item.y;
    }
    if (item.next) pending.emplace_back(item.next, level);
    if (item.first && level < kMaxOutlineDepth) pending.emplace_back(item.first, level + 1);
  }
  return out;
}

}  // namespace pdf
