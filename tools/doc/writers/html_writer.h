// Writes the model as one self-contained XHTML 5 page: images inline as data
// addresses, notes at the end with links both ways.
#pragma once

#include <string>

#include "../model.h"

namespace doc {

// fallback_title serves when the document has neither a title nor a heading.
std::string HtmlDocument(const Document& document, const std::string& fallback_title);

}  // namespace doc
