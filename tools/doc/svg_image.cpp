/*
 * Decides whether SVG bytes can be carried as an image as they are, and strips out what stops
 * them. Both public functions parse with ParseSvg, which accepts only an svg root in the SVG
 * namespace with no document type. Each then walks every element with the same non-recursive
 * pre-order traversal: AllSelfContained stops at the first element that scripts, handles events or
 * points outside the image, while RemoveUnsafeParts drops such elements and attributes. The Is*
 * predicates hold the rules both walks share, so changing one changes checking and cleaning
 * together.
 */
#include "svg_image.h"

#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace doc {
namespace {

// Compared by value with the namespace that the root's prefix resolves to.
constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";

// Drops any prefix: "svg:image" gives "image", and a name without a colon comes back whole.
std::string_view LocalPart(std::string_view name) {
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace the element's prefix is bound to, looking up its ancestors.
std::string_view NamespaceOf(pugi::xml_node element) {
  std::string_view name = element.name();
  std::size_t colon = name.find(':');
  // "svg:svg" looks for "xmlns:svg", and a bare "svg" looks for the default "xmlns"; the nearest
  // declaration wins.
  std::string declaration =
      colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  for (pugi::xml_node at = element; at; at = at.parent()) {
    if (pugi::xml_attribute bound = at.attribute(declaration.c_str())) return bound.value();
  }
  // Empty when no ancestor binds the prefix, so the root check in ParseSvg fails.
  return {};
}

// CSS that imports or points at anything but a fragment of the image itself.
bool ReachesOutside(std::string_view css) {
  // Any import counts, even of a fragment. Each url( is then checked: spaces and quotes are
  // skipped, and the target must start with '#'. So "url( '#g')" stays inside, while "url(a.png)"
  // and a url( that runs to the end of the text reach out.
  if (css.find("@import") != std::string_view::npos) return true;
  for (std::size_t at = css.find("url("); at != std::string_view::npos;
       at = css.find("url(", at + 4)) {
    std::size_t target = css.find_first_not_of(" \t\n\r'\"", at + 4);
    if (target == std::string_view::npos || css[target] != '#') return true;
  }
  return false;
}

bool IsUnsafeElement(pugi::xml_node element) {
  std::string_view local = LocalPart(element.name());
  return local == "script" || local == "foreignObject";
}

// Elements that are nothing without what their link points at.
bool IsReference(pugi::xml_node element) {
  std::string_view local = LocalPart(element.name());
  return local == "image" || local == "use" || local == "feImage";
}

bool IsUnsafeAttribute(pugi::xml_attribute attribute) {
  std::string_view name = LocalPart(attribute.name());
  std::string_view value = attribute.value();
  // An href is inside only when it starts with '#', so an empty href also counts as outside; any
  // value that reaches outside marks the attribute, whatever its name.
  return name.substr(0, 2) == "on" || ReachesOutside(value) ||
         (name == "href" && value.substr(0, 1) != "#");
}

// A style sheet that reaches outside the image.
bool IsUnsafeStyle(pugi::xml_node element) {
  if (LocalPart(element.name()) != "style") return false;
  // Text and CDATA children carry the sheet; element children have no value and pass.
  for (pugi::xml_node text : element.children()) {
    if (ReachesOutside(text.value())) return true;
  }
  return false;
}

bool IsSelfContained(pugi::xml_node element) {
  if (IsUnsafeElement(element) || IsUnsafeStyle(element)) return false;
  for (pugi::xml_attribute attribute : element.attributes()) {
    if (IsUnsafeAttribute(attribute)) return false;
  }
  return true;
}

// Every element in document order, without recursion (nesting may be deep).
bool AllSelfContained(pugi::xml_node root) {
  // Pre-order: go down first, else climb to the nearest ancestor that has a next sibling. Reaching
  // root ends the walk, so root's own siblings are never visited.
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

// Parses bytes that may be an SVG document: true when they are one, without
// a document type declaration.
bool ParseSvg(const std::string& bytes, pugi::xml_document& document) {
  // A quick look first: most images are not XML at all.
  std::size_t start = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  // Input that doesn't start with '<' after whitespace and byte-order-mark bytes is refused before
  // any parse.
  if (start == std::string::npos || bytes[start] != '<') return false;
  // parse_doctype keeps a document type declaration as a node so the loop below can refuse it.
  unsigned options = pugi::parse_default | pugi::parse_doctype;
  if (!document.load_buffer(bytes.data(), bytes.size(), options)) return false;
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype) return false;
  }
  pugi::xml_node root = document.document_element();
  // Name and namespace must both match: an svg root in no namespace, or in another one, is
  // refused.
  return root && LocalPart(root.name()) == "svg" && NamespaceOf(root) == kSvgNamespace;
}

// Removes what runs or reaches outside, without recursion.
void RemoveUnsafeParts(pugi::xml_node root) {
  // Removal waits until the walk ends, so the walk never loses the node it stands on. A doomed
  // element is not entered, so no doomed node lies inside another and each remove_child finds its
  // parent.
  std::vector<pugi::xml_node> doomed;
  for (pugi::xml_node node = root; node;) {
    bool descend = true;
    if (node.type() == pugi::node_element) {
      // Collected first and removed after the loop, so the attribute iteration isn't disturbed.
      std::vector<pugi::xml_attribute> unsafe;
      for (pugi::xml_attribute attribute : node.attributes()) {
        if (IsUnsafeAttribute(attribute)) unsafe.push_back(attribute);
      }
      // A reference element with any unsafe attribute is removed whole, because without its link
      // it stands for nothing. Any other element only loses those attributes.
      if (IsUnsafeElement(node) || IsUnsafeStyle(node) || (IsReference(node) && !unsafe.empty())) {
        doomed.push_back(node);
        descend = false;
      } else {
        for (pugi::xml_attribute attribute : unsafe) node.remove_attribute(attribute);
      }
    }
    if (descend && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  for (pugi::xml_node node : doomed) node.parent().remove_child(node);
}

// Gathers the text pugixml writes out into one string.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

}  // namespace

bool IsSelfContainedSvg(const std::string& bytes) {
  pugi::xml_document document;
  return ParseSvg(bytes, document) && AllSelfContained(document.document_element());
}

std::optional<std::string> SelfContainedSvgOf(const std::string& bytes) {
  pugi::xml_document document;
  if (!ParseSvg(bytes, document)) return std::nullopt;
  // An image that is already self-contained is returned byte for byte, not written out again.
  if (AllSelfContained(document.document_element())) return bytes;
  RemoveUnsafeParts(document.document_element());
  StringWriter writer;
  // Raw format adds no indentation or newlines, and the output is UTF-8.
  document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return writer.text;
}

}  // namespace doc
