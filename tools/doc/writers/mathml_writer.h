// Equations as MathML presentation markup, for EPUB 3 and HTML.
#pragma once

#include <string>

#include "../math.h"

namespace doc {

// Appends the equation as a <math> element in the MathML namespace, a
// display equation with display="block", and its linear text as alttext.
// Sibling elements are kept apart by a space, which MathML ignores but which
// keeps the symbols apart for search and text extraction.
void AppendMathMl(const Math& math, std::string& out);

}  // namespace doc
