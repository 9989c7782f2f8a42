#include "html_node.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace doc {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

}  // namespace

bool IsElement(const GumboNode* node) {
  return node != nullptr && node->type == GUMBO_NODE_ELEMENT;
}

std::string TagName(const GumboNode* node) {
  if (!IsElement(node)) return {};
  const GumboElement& element = node->v.element;
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  GumboStringPiece original = element.original_tag;
  gumbo_tag_from_original_text(&original);
  return Lower(std::string_view(original.data, original.length));
}

std::string_view Attribute(const GumboNode* node, const char* name) {
  if (!IsElement(node)) return {};
  const GumboAttribute* attribute = gumbo_get_attribute(&node->v.element.attributes, name);
  return attribute ? std::string_view(attribute->value) : std::string_view();
}

std::string StyleProperty(const GumboNode* node, std::string_view property) {
  std::string style = Lower(Attribute(node, "style"));
  std::size_t pos = 0;
  while (pos < style.size()) {
    std::size_t end = style.find(';', pos);
    if (end == std::string::npos) end = style.size();
    std::string_view declaration(style.data() + pos, end - pos);
    pos = end + 1;
    std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    if (Trim(declaration.substr(0, colon)) == property)
      return std::string(Trim(declaration.substr(colon + 1)));
  }
  return {};
}

bool HasClass(const GumboNode* node, std::string_view name) {
  std::string_view classes = Attribute(node, "class");
  std::size_t pos = 0;
  while (pos < classes.size()) {
    std::size_t end = classes.find_first_of(" \t\r\n", pos);
    if (end == std::string_view::npos) end = classes.size();
    if (classes.substr(pos, end - pos) == name) return true;
    pos = end + 1;
  }
  return false;
}

std::string TextContent(const GumboNode* node) {
  std::string text;
  std::vector<const GumboNode*> pending{node};
  while (!pending.empty()) {
    const GumboNode* current = pending.back();
    pending.pop_back();
    if (current->type == GUMBO_NODE_TEXT || current->type == GUMBO_NODE_WHITESPACE ||
        current->type == GUMBO_NODE_CDATA) {
      text += current->v.text.text;
    } else if (IsElement(current)) {
      const GumboVector& children = current->v.element.children;
      for (unsigned i = children.length; i > 0; --i)
        pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
    }
  }
  return text;
}

}  // namespace doc
