#include "html_tree.h"

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "../doc_error.h"

namespace doc {
namespace {

// Gumbo takes ten to twenty times a real page's size; a hostile page far more.
constexpr std::size_t kBaseBudget = 64u << 20;
constexpr std::size_t kBudgetPerByte = 48;

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that an element of the same group ends when it starts (a new
// list item ends the one before, with the elements inside it).
int ClosingGroup(std::string_view name) {
  if (name == "p") return 1;
  if (name == "li") return 2;
  if (name == "dt" || name == "dd") return 3;
  if (name == "td" || name == "th") return 4;
  if (name == "tr") return 5;
  if (name == "tbody" || name == "thead" || name == "tfoot") return 6;
  if (name == "option" || name == "optgroup") return 7;
  return 0;
}

// The elements beyond which a group's element is not ended: a list item in
// a list inside another item does not end the outer item.
bool IsScopeOf(int group, std::string_view name) {
  switch (group) {
    case 1:
      return IsOneOf(name, {"table", "td", "th", "caption", "button", "object", "template",
                            "marquee", "applet"});
    case 2:
      return IsOneOf(name, {"ul", "ol", "menu", "table", "td", "th"});
    case 3:
      return IsOneOf(name, {"dl", "table", "td", "th"});
    case 7:
      return IsOneOf(name, {"select", "datalist"});
    default:
      return name == "table";
  }
}

// How deep the page nests its elements, at most, told without parsing it:
// start tags open, end tags close back to their own, elements that cannot
// hold anything close at once, and a list item or paragraph ends the one
// before, as the parsing algorithm does. Stops counting beyond limit.
std::size_t NestingDepth(std::string_view html, std::size_t limit) {
  std::vector<std::string> open;
  std::size_t deepest = 0, pos = 0;
  auto name_at = [&](std::size_t at) {
    std::size_t end = at;
    while (end < html.size() && (std::isalnum(static_cast<unsigned char>(html[end])) ||
                                 html[end] == ':' || html[end] == '-'))
      ++end;
    std::string name(html.substr(at, end - at));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
  };
  while ((pos = html.find('<', pos)) != std::string_view::npos && deepest <= limit) {
    if (html.substr(pos, 4) == "<!--") {
      std::size_t end = html.find("-->", pos + 4);
      pos = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    bool closing = pos + 1 < html.size() && html[pos + 1] == '/';
    std::string name = name_at(pos + (closing ? 2 : 1));
    // The tag ends at the first ">" outside quoted attribute values.
    std::size_t end = pos + 1;
    for (char quote = 0; end < html.size() && (quote || html[end] != '>'); ++end) {
      if (quote == 0 && (html[end] == '"' || html[end] == '\''))
        quote = html[end];
      else if (html[end] == quote)
        quote = 0;
    }
    bool self_closing = end < html.size() && html[end - 1] == '/';
    pos = end + 1;
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
    if (closing) {
      auto match = std::find(open.rbegin(), open.rend(), name);
      if (match != open.rend()) open.erase(std::prev(match.base()), open.end());
      continue;
    }
    if (IsOneOf(name,
                {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"})) {
      // Their content is text up to their end tag.
      std::size_t close = pos;
      while ((close = html.find("</", close)) != std::string_view::npos &&
             name_at(close + 2) != name)
        close += 2;
      pos = close;
      continue;
    }
    if (self_closing || IsOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                       "link", "meta", "param", "source", "track", "wbr"}))
      continue;
    if (int group = ClosingGroup(name)) {
      for (auto other = open.rbegin(); other != open.rend() && !IsScopeOf(group, *other); ++other) {
        if (ClosingGroup(*other) != group) continue;
        open.erase(std::prev(other.base()), open.end());
        break;
      }
    }
    open.push_back(std::move(name));
    deepest = std::max(deepest, open.size());
  }
  return deepest;
}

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
  // Gumbo's work grows with the nesting depth times the number of tags.
  if (NestingDepth(utf8, kMaxHtmlDepth) > kMaxHtmlDepth) {
    throw DocError(ExitCode::kBadInput,
                   display_name +
                       ": the page nests its elements deeper than any real page (more "
                       "than " +
                       std::to_string(kMaxHtmlDepth) + " levels)");
  }
  arena_->budget = kBaseBudget + kBudgetPerByte * utf8.size();
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &Arena::Allocate;
  options.deallocator = &Arena::Release;
  options.userdata = arena_.get();
  options.max_errors = 0;
  output_ = ParseOrEscape(&options, arena_->escape, utf8.data(), utf8.size());
  if (output_ == nullptr) {
    arena_->ReleaseAll();
    throw DocError(
        ExitCode::kBadInput,
        display_name + ": the page needs more memory to read than any real page of its size");
  }
}

HtmlTree::~HtmlTree() {
  arena_->ReleaseAll();
}

}  // namespace doc
