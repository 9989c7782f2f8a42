#include "xmp_metadata.h"

#include <pugixml.hpp>
#include <string_view>

namespace pdf {

namespace {

constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kAdobePdf = "http://ns.adobe.com/pdf/1.3/";

std::string_view LocalName(std::string_view name) {
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace a prefixed name is in, from the nearest declaration.
std::string_view NamespaceOf(pugi::xml_node node, std::string_view name) {
  size_t colon = name.find(':');
  std::string attribute =
      colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  for (pugi::xml_node n = node; n; n = n.parent()) {
    if (pugi::xml_attribute a = n.attribute(attribute.c_str())) return a.value();
  }
  return {};
}

bool Is(pugi::xml_node node, std::string_view ns, std::string_view local) {
  return LocalName(node.name()) == local && NamespaceOf(node, node.name()) == ns;
}

// The values of a property: the items of its rdf:Alt, rdf:Seq or rdf:Bag,
// or its own text.
std::vector<std::string> Values(pugi::xml_node property) {
  std::vector<std::string> out;
  for (pugi::xml_node container : property.children()) {
    for (pugi::xml_node item : container.children()) {
      if (LocalName(item.name()) == "li" && *item.text().get()) out.push_back(item.text().get());
    }
  }
  if (out.empty() && *property.text().get()) out.push_back(property.text().get());
  return out;
}

std::string Joined(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += (out.empty() ? "" : ", ") + v;
  return out;
}

// A property written as an element, or as an attribute of rdf:Description.
std::vector<std::string> Property(pugi::xml_node root, std::string_view ns,
                                  std::string_view local) {
  std::vector<std::string> out;
  for (pugi::xml_node node = root; node && out.empty();) {
    if (node.type() == pugi::node_element) {
      if (Is(node, ns, local)) {
        out = Values(node);
        break;
      }
      for (pugi::xml_attribute a : node.attributes()) {
        if (LocalName(a.name()) == local && NamespaceOf(node, a.name()) == ns && *a.value())
          out.push_back(a.value());
      }
    }
    // Depth first through the whole packet.
    if (node.first_child()) {
      node = node.first_child();
    } else {
      while (node && !node.next_sibling()) node = node.parent();
      if (node) node = node.next_sibling();
    }
  }
  return out;
}

}  // namespace

DocumentInfo InfoFromXmp(const std::string& packet) {
  DocumentInfo info;
  pugi::xml_document xml;
  if (!xml.load_buffer(packet.data(), packet.size())) return info;
  pugi::xml_node root = xml.document_element();
  std::vector<std::string> titles = Property(root, kDublinCore, "title");
  if (!titles.empty()) info.title = titles.front();
  info.author = Joined(Property(root, kDublinCore, "creator"));
  std::vector<std::string> descriptions = Property(root, kDublinCore, "description");
  if (!descriptions.empty()) info.subject = descriptions.front();
  info.keywords = Joined(Property(root, kAdobePdf, "Keywords"));
  if (info.keywords.empty()) info.keywords = Joined(Property(root, kDublinCore, "subject"));
  std::vector<std::string> languages = Property(root, kDublinCore, "language");
  if (!languages.empty()) info.language = languages.front();
  return info;
}

void FillMissingInfo(DocumentInfo& info, const DocumentInfo& xmp) {
  for (auto [field, value] : {std::pair{&info.title, &xmp.title},
                              {&info.author, &xmp.author},
                              {&info.subject, &xmp.subject},
                              {&info.keywords, &xmp.keywords},
                              {&info.language, &xmp.language}}) {
    if (field->empty()) *field = *value;
  }
}

}  // namespace pdf
