#include "page_labels.h"

#include <cctype>
#include <map>

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

namespace {

std::string Roman(int n) {
  static const std::pair<int, const char*> digits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::string out;
  for (auto [value, text] : digits) {
    for (; n >= value; n -= value) out += text;
  }
  return out;
}

struct LabelRange {
  char style = 0;
  std::string prefix;
  int start = 1;
};

// Walks a number tree (Nums pairs, or Kids holding them).
void CollectRanges(fz_context* ctx, pdf_obj* node, std::map<int, LabelRange>& out, int depth) {
  if (!node || depth > 32) return;
  pdf_obj* nums = pdf_dict_get(ctx, node, PDF_NAME(Nums));
  for (int i = 0; i + 1 < pdf_array_len(ctx, nums); i += 2) {
    pdf_obj* d = pdf_array_get(ctx, nums, i + 1);
    LabelRange r;
    if (pdf_obj* s = pdf_dict_get(ctx, d, PDF_NAME(S))) r.style = pdf_to_name(ctx, s)[0];
    if (pdf_obj* p = pdf_dict_get(ctx, d, PDF_NAME(P))) r.prefix = pdf_to_text_string(ctx, p);
    if (pdf_obj* st = pdf_dict_gets(ctx, d, "St")) r.start = pdf_to_int(ctx, st);
    out[pdf_to_int(ctx, pdf_array_get(ctx, nums, i))] = r;
  }
  pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
  for (int i = 0; i < pdf_array_len(ctx, kids); ++i) {
    CollectRanges(ctx, pdf_array_get(ctx, kids, i), out, depth + 1);
  }
}

}  // namespace

std::string FormatPageLabel(char style, const std::string& prefix, int n) {
  std::string number;
  if (style == 'D') {
    number = std::to_string(n);
  } else if (style == 'r' || style == 'R') {
    number = Roman(n);
    if (style == 'R') {
      for (char& c : number) c = static_cast<char>(std::toupper(c));
    }
  } else if ((style == 'a' || style == 'A') && n > 0) {
    char letter = static_cast<char>((style == 'a' ? 'a' : 'A') + (n - 1) % 26);
    number.assign(static_cast<size_t>((n - 1) / 26 + 1), letter);
  }
  return prefix + number;
}

std::vector<std::string> ReadPageLabels(fz_context* ctx, fz_document* doc, int pages) {
  std::vector<std::string> labels(static_cast<size_t>(pages));
  pdf_document* pdoc = pdf_specifics(ctx, doc);
  if (!pdoc) return labels;
  std::map<int, LabelRange> ranges;
  fz_try(ctx) {
    CollectRanges(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, pdoc), "Root/PageLabels"), ranges, 0);
  }
  fz_catch(ctx) {
    ranges.clear();
  }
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
