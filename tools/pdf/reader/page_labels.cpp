#include "page_labels.h"

#include <map>
#include <unordered_set>

#include "mupdf_guard.h"
#include "numerals.h"

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

namespace {

struct LabelRange {
  char style = 0;
  std::string prefix;
  long long start = 1;
};

// A damaged or hostile number tree may be deep, wide or cyclic: the walk
// visits each node once and stops after this many.
constexpr size_t kMaxTreeNodes = 10000;

// The ranges of one node's Nums array, appended to `out`; its Kids go on
// `pending`.
bool ReadNode(fz_context* ctx, pdf_obj* node, std::map<long long, LabelRange>& out,
              std::vector<pdf_obj*>& pending) {
  int count = 0, kid_count = 0;
  pdf_obj *nums = nullptr, *kids = nullptr;
  if (!MupdfSucceeds(ctx, [&] {
        nums = pdf_dict_get(ctx, node, PDF_NAME(Nums));
        kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
        count = pdf_array_len(ctx, nums);
        kid_count = pdf_array_len(ctx, kids);
      })) {
    return false;
  }
  for (int i = 0; i + 1 < count; i += 2) {
    int key = 0, start = 1;
    const char *style = "", *prefix = "";
    if (!MupdfSucceeds(ctx, [&] {
          pdf_obj* d = pdf_array_get(ctx, nums, i + 1);
          key = pdf_to_int(ctx, pdf_array_get(ctx, nums, i));
          style = pdf_to_name(ctx, pdf_dict_get(ctx, d, PDF_NAME(S)));
          prefix = pdf_to_text_string(ctx, pdf_dict_get(ctx, d, PDF_NAME(P)));
          if (pdf_obj* st = pdf_dict_gets(ctx, d, "St")) start = pdf_to_int(ctx, st);
        })) {
      continue;
    }
    out[key] = {style[0], prefix, start};
  }
  for (int i = 0; i < kid_count; ++i) {
    pdf_obj* kid = nullptr;
    if (MupdfSucceeds(ctx, [&] { kid = pdf_array_get(ctx, kids, i); }) && kid)
      pending.push_back(kid);
  }
  return true;
}

// The ranges of the page-label number tree, by first page.
std::map<long long, LabelRange> LabelRanges(fz_context* ctx, pdf_obj* root) {
  std::map<long long, LabelRange> ranges;
  std::vector<pdf_obj*> pending;
  if (root) pending.push_back(root);
  std::unordered_set<pdf_obj*> seen;
  while (!pending.empty() && seen.size() < kMaxTreeNodes) {
    pdf_obj* node = pending.back();
    pending.pop_back();
    pdf_obj* resolved = nullptr;
    if (!MupdfSucceeds(ctx, [&] { resolved = pdf_resolve_indirect_chain(ctx, node); }) ||
        !resolved || !seen.insert(resolved).second) {
      continue;
    }
    ReadNode(ctx, resolved, ranges, pending);
  }
  return ranges;
}

}  // namespace

std::string FormatPageLabel(char style, const std::string& prefix, long long n) {
  std::string number;
  if (style == 'D') {
    number = std::to_string(n);
  } else if (style == 'r' || style == 'R' || style == 'a' || style == 'A') {
    bool upper = style == 'R' || style == 'A';
    number =
        style == 'r' || style == 'R' ? doc::RomanNumeral(n, upper) : doc::LetterNumeral(n, upper);
    // Past what its numerals write, a number shows in digits.
    if (number.empty() && n > 0) number = std::to_string(n);
  }
  return prefix + number;
}

std::vector<std::string> ReadPageLabels(fz_context* ctx, fz_document* doc, int pages) {
  std::vector<std::string> labels(static_cast<size_t>(pages));
  pdf_document* pdoc = pdf_specifics(ctx, doc);
  if (!pdoc) return labels;
  pdf_obj* root = nullptr;
  if (!MupdfSucceeds(
          ctx, [&] { root = pdf_dict_getp(ctx, pdf_trailer(ctx, pdoc), "Root/PageLabels"); })) {
    return labels;
  }
  std::map<long long, LabelRange> ranges = LabelRanges(ctx, root);
  if (ranges.empty()) return labels;
  for (int i = 0; i < pages; ++i) {
    auto it = ranges.upper_bound(i);
    if (it == ranges.begin()) continue;
    --it;
    labels[i] =
        FormatPageLabel(it->second.style, it->second.prefix, it->second.start + i - it->first);
  }
  return labels;
}

}  // namespace pdf
