#include "svg_image.h"

#include <pugixml.hpp>
#include <string_view>

namespace doc {
namespace {

constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";

std::string_view LocalPart(std::string_view name) {
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace the element's prefix is bound to, looking up its ancestors.
std::string_view NamespaceOf(pugi::xml_node element) {
  std::string_view name = element.name();
  std::size_t colon = name.find(':');
  std::string declaration =
      colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  for (pugi::xml_node at = element; at; at = at.parent()) {
    if (pugi::xml_attribute bound = at.attribute(declaration.c_str())) return bound.value();
  }
  return {};
}

// CSS that imports or points at anything but a fragment of the image itself.
bool ReachesOutside(std::string_view css) {
  if (css.find("@import") != std::string_view::npos) return true;
  for (std::size_t at = css.find("url("); at != std::string_view::npos;
       at = css.find("url(", at + 4)) {
    std::size_t target = css.find_first_not_of(" \t\n\r'\"", at + 4);
    if (target == std::string_view::npos || css[target] != '#') return true;
  }
  return false;
}

bool IsSelfContained(pugi::xml_node element) {
  std::string_view local = LocalPart(element.name());
  if (local == "script" || local == "foreignObject") return false;
  for (pugi::xml_attribute attribute : element.attributes()) {
    std::string_view name = LocalPart(attribute.name());
    std::string_view value = attribute.value();
    if (name.substr(0, 2) == "on" || ReachesOutside(value)) return false;
    if (name == "href" && value.substr(0, 1) != "#") return false;
  }
  if (local != "style") return true;
  for (pugi::xml_node text : element.children()) {
    if (ReachesOutside(text.value())) return false;
  }
  return true;
}

// Every element in document order, without recursion (nesting may be deep).
bool AllSelfContained(pugi::xml_node root) {
  for (pugi::xml_node node = root; node;) {
    if (node.type() == pugi::node_element && !IsSelfContained(node)) return false;
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return true;
}

}  // namespace

bool IsSelfContainedSvg(const std::string& bytes) {
  // A quick look first: most images are not XML at all.
  std::size_t start = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start == std::string::npos || bytes[start] != '<') return false;
  pugi::xml_document document;
  unsigned options = pugi::parse_default | pugi::parse_doctype;
  if (!document.load_buffer(bytes.data(), bytes.size(), options)) return false;
  pugi::xml_node root = document.document_element();
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype) return false;
  }
  return root && LocalPart(root.name()) == "svg" && NamespaceOf(root) == kSvgNamespace &&
         AllSelfContained(root);
}

}  // namespace doc
