#include "structure_languages.h"

#include <set>
#include <string_view>
#include <vector>

namespace pdf {

namespace {

// More structure elements than any real document has.
constexpr std::size_t kMaxElements = 200000;
constexpr int kMaxDepth = 256;

class StructureWalk {
 public:
  StructureWalk(fz_context* ctx, std::map<std::string, std::size_t>& out) : ctx_(ctx), out_(out) {}

  // `node`: a kid of the tree (an element, a marked-content reference or
  // number, an object reference); `language`: the one it inherits.
  void Visit(pdf_obj* node, const std::string& language, int depth) {
    if (!node || depth > kMaxDepth || ++visited_ > kMaxElements) return;
    if (pdf_is_int(ctx_, node)) {
      Count(language);
      return;
    }
    if (pdf_is_array(ctx_, node)) {
      int n = pdf_array_len(ctx_, node);
      for (int i = 0; i < n; ++i) Visit(pdf_array_get(ctx_, node, i), language, depth + 1);
      return;
    }
    if (!pdf_is_dict(ctx_, node)) return;
    if (pdf_is_indirect(ctx_, node) && !seen_.insert(pdf_to_num(ctx_, node)).second) return;
    if (std::string_view(pdf_to_name(ctx_, pdf_dict_get(ctx_, node, PDF_NAME(Type)))) == "MCR") {
      Count(language);
      return;
    }
    std::string own = language;
    if (pdf_obj* lang = pdf_dict_get(ctx_, node, PDF_NAME(Lang)); pdf_is_string(ctx_, lang)) {
      std::string tag = pdf_to_text_string(ctx_, lang);
      if (!tag.empty()) own = tag;
    }
    Visit(pdf_dict_get(ctx_, node, PDF_NAME(K)), own, depth + 1);
  }

 private:
  void Count(const std::string& language) {
    if (!language.empty()) ++out_[language];
  }

  fz_context* ctx_;
  std::map<std::string, std::size_t>& out_;
  std::set<int> seen_;
  std::size_t visited_ = 0;
};

}  // namespace

std::map<std::string, std::size_t> StructureLanguages(fz_context* ctx, pdf_document* doc) {
  std::map<std::string, std::size_t> out;
  fz_try(ctx) {
    pdf_obj* root = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/StructTreeRoot");
    if (pdf_is_dict(ctx, root))
      StructureWalk(ctx, out).Visit(pdf_dict_get(ctx, root, PDF_NAME(K)), "", 0);
  }
  fz_catch(ctx) {
    // What was read before the damage stands.
  }
  return out;
}

}  // namespace pdf
