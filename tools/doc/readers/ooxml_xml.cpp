/*
 * Parses one XML part of an Office Open XML package with pugixml and then rewrites every element
 * and attribute prefix to the fixed one its namespace is known by. ParseOoxmlPart first parses the
 * buffer in place, then refuses a document type declaration, then calls Normalize on the root.
 * Normalize walks the tree depth first with a Scope stack: each element pushes its own xmlns
 * declarations, renames its name and attributes through the innermost matching declaration,
 * recurses into its child elements, and then pops what it pushed. LocalName and OnOff read names
 * and on/off values once they are in this form.
 */
#include "ooxml_xml.h"

#include <cstring>
#include <utility>
#include <vector>

#include "../doc_error.h"

namespace doc {
namespace {

// Normalize recurses once per element level, so this bounds its stack use; an element deeper than
// this throws kBadInput rather than overflowing the stack.
constexpr int kMaxDepth = 400;

struct KnownNamespace {
  const char* uri;
  const char* prefix;
};

// Several URIs share one prefix, so documents that bind w to either wordprocessing namespace end
// up with the same names.
constexpr KnownNamespace kNamespaces[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", "w"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", "r"},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp"},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", "wp"},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", "a"},
    {"http://purl.oclc.org/ooxml/drawingml/main", "a"},
    {"http://schemas.openxmlformats.org/drawingml/2006/picture", "pic"},
    {"http://purl.oclc.org/ooxml/drawingml/picture", "pic"},
    {"http://schemas.openxmlformats.org/drawingml/2006/chart", "c"},
    {"http://purl.oclc.org/ooxml/drawingml/chart", "c"},
    {"http://schemas.microsoft.com/office/drawing/2014/chartex", "cx"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", "m"},
    {"http://purl.oclc.org/ooxml/officeDocument/math", "m"},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", "mc"},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingShape", "wps"},
    {"urn:schemas-microsoft-com:vml", "v"},
    {"urn:schemas-microsoft-com:office:office", "o"},
    {"http://schemas.openxmlformats.org/package/2006/metadata/core-properties", "cp"},
    {"http://purl.org/dc/elements/1.1/", "dc"},
    {"http://purl.org/dc/terms/", "dcterms"},
    {"http://schemas.openxmlformats.org/package/2006/relationships", "pr"},
    {"http://schemas.openxmlformats.org/package/2006/content-types", "ct"},
    // Word 2003 XML, which the single-file Word XML reader turns into the above.
    {"http://schemas.microsoft.com/office/word/2003/wordml", "w"},
    {"http://schemas.microsoft.com/office/word/2003/auxHint", "wx"},
    {"http://schemas.microsoft.com/aml/2001/core", "aml"},
};

// A linear search of kNamespaces; nullptr means a namespace that is not read, which CanonicalName
// turns into an "x-" prefix.
const char* CanonicalPrefix(std::string_view uri) {
  for (const KnownNamespace& known : kNamespaces) {
    if (uri == known.uri) return known.prefix;
  }
  return nullptr;
}

// Declared prefix ("" for the default namespace) to canonical prefix, or
// nullptr for a namespace we do not read.
using Scope = std::vector<std::pair<std::string, const char*>>;

// Searches from the back so that a declaration on an inner element shadows an outer one with the
// same prefix. found tells an undeclared prefix (false) from one declared for an unread namespace
// (true, result nullptr).
const char* Lookup(const Scope& scope, std::string_view prefix, bool& found) {
  for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
    if (it->first == prefix) {
      found = true;
      return it->second;
    }
  }
  found = false;
  return nullptr;
}

// The name with its prefix replaced by the canonical one, or empty when the
// name may stay as it is.
std::string CanonicalName(const Scope& scope, const char* name, bool is_attribute) {
  const char* colon = std::strchr(name, ':');
  std::string_view prefix = colon ? std::string_view(name, colon - name) : std::string_view();
  if (!colon && is_attribute) return {};  // unprefixed attributes have no namespace
  // The reserved xmlns and xml prefixes are never renamed, so the namespace declarations
  // themselves keep their names.
  if (prefix == "xmlns" || prefix == "xml") return {};
  bool found = false;
  const char* canonical = Lookup(scope, prefix, found);
  // An undeclared prefix, or an unprefixed element with no default namespace in scope, is left
  // alone.
  if (!found) return {};
  std::string_view local = colon ? std::string_view(colon + 1) : std::string_view(name);
  // Examples: "ns0:p" bound to a wordprocessing URI gives "w:p"; "foo:bar" bound to an unread URI
  // gives "x-foo:bar"; unprefixed "bar" under an unread default namespace gives "x-default:bar",
  // which keeps it apart from every canonical prefix.
  std::string wanted = canonical == nullptr
                           ? "x-" + std::string(prefix.empty() ? "default" : prefix)
                           : std::string(canonical);
  // Already canonical, such as "w:p" declared as w, needs no set_name.
  if (wanted == prefix) return {};
  return wanted + ":" + std::string(local);
}

void Normalize(pugi::xml_node element, Scope& scope, int depth, const std::string& where) {
  if (depth > kMaxDepth) throw DocError(ExitCode::kBadInput, where + " is nested too deeply");
  // Remembered so that this element's declarations are popped at the end and do not reach its
  // siblings.
  std::size_t scope_size = scope.size();
  for (pugi::xml_attribute a : element.attributes()) {
    const char* name = a.name();
    // Only "xmlns" (the default namespace) and "xmlns:prefix" declare; any other name that merely
    // starts with "xmlns" is skipped by the checks below.
    if (std::strncmp(name, "xmlns", 5) != 0) continue;
    if (name[5] == '\0')
      scope.emplace_back("", CanonicalPrefix(a.value()));
    else if (name[5] == ':')
      scope.emplace_back(name + 6, CanonicalPrefix(a.value()));
  }
  // Renaming comes after all declarations are gathered because an element may declare the very
  // prefix its own name uses.
  std::string renamed = CanonicalName(scope, element.name(), false);
  if (!renamed.empty()) element.set_name(renamed.c_str());
  for (pugi::xml_attribute a : element.attributes()) {
    renamed = CanonicalName(scope, a.name(), true);
    if (!renamed.empty()) a.set_name(renamed.c_str());
  }
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // Only element children carry names to rename; text and other nodes are skipped.
    if (child.type() == pugi::node_element) Normalize(child, scope, depth + 1, where);
  }
  scope.resize(scope_size);
}

}  // namespace

// pugixml parses xml in place and keeps pointers into it, so the string must outlive document and
// must not be changed meanwhile.
void ParseOoxmlPart(pugi::xml_document& document, std::string& xml, const std::string& part_name,
                    const std::string& display_name) {
  std::string where = display_name + ": the part " + part_name;
  // parse_doctype keeps the declaration as a node so the loop below can find and refuse it;
  // parse_ws_pcdata_single keeps a whitespace-only text when it is an element's only child, so a
  // run holding just a space keeps it.
  unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype;
  pugi::xml_parse_result result = document.load_buffer_inplace(xml.data(), xml.size(), options);
  if (!result) {
    throw DocError(ExitCode::kBadInput, where + " is not well-formed XML (" + result.description() +
                                            " at byte " + std::to_string(result.offset) + ")");
  }
  // A document type declaration can only stand at the top level, so only the document's own
  // children are checked.
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype) {
      throw DocError(
          ExitCode::kBadInput,
          where + " has a document type declaration, which Word never writes (refused as unsafe)");
    }
  }
  Scope scope;
  Normalize(document.document_element(), scope, 0, where);
}

// Splits at the first colon: "x-foo:bar" gives "bar"; a name without one is returned whole.
std::string_view LocalName(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// A property present without w:val is on, since the empty value matches none of the off words;
// "1", "true" or any other value is also on.
bool OnOff(pugi::xml_node property, bool fallback) {
  if (!property) return fallback;
  std::string_view value = property.attribute("w:val").value();
  return !(value == "0" || value == "false" || value == "off" || value == "none");
}

}  // namespace doc
