// Small questions about the elements of a Gumbo HTML tree: attributes, the
// properties of a style attribute, classes, text content.
#pragma once

#include <gumbo.h>

#include <string>
#include <string_view>

namespace doc {

bool IsElement(const GumboNode* node);
// The element's tag name in lower case ("p", "o:p" for unknown tags).
std::string TagName(const GumboNode* node);
// The attribute's value, or empty.
std::string_view Attribute(const GumboNode* node, const char* name);
// The value of a property in the element's style attribute ("font-weight"
// in "font-weight:bold; color:red" gives "bold"), lower case and trimmed.
std::string StyleProperty(const GumboNode* node, std::string_view property);
bool HasClass(const GumboNode* node, std::string_view name);
// The text of the element and all inside it, as written.
std::string TextContent(const GumboNode* node);

}  // namespace doc
