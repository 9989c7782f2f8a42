// An HTML page parsed by Gumbo (the HTML5 parsing algorithm) with the guards
// Gumbo lacks for hostile pages: the nesting depth is bounded before parsing
// (Gumbo's time grows with the depth times the number of tags), its memory
// is budgeted by the page's size, and all of it is released at once, never
// by Gumbo's recursive release.
#pragma once

#include <gumbo.h>

#include <memory>
#include <string>
#include <string_view>

namespace doc {

// Real pages nest elements a few tens deep.
constexpr std::size_t kMaxHtmlDepth = 512;

class HtmlTree {
 public:
  // Parses UTF-8 text. Throws DocError(kBadInput) naming display_name when
  // the page nests deeper than kMaxHtmlDepth or needs more memory than any
  // real page of its size.
  HtmlTree(std::string_view utf8, const std::string& display_name);
  ~HtmlTree();
  HtmlTree(const HtmlTree&) = delete;
  HtmlTree& operator=(const HtmlTree&) = delete;

  const GumboNode* document() const { return output_->document; }
  const GumboNode* root() const { return output_->root; }

 private:
  struct Arena;
  std::unique_ptr<Arena> arena_;
  GumboOutput* output_ = nullptr;
};

}  // namespace doc
