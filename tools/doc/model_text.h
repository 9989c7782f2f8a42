// Plain text of model pieces, for titles, tables of contents and plain-text output.
#pragma once

#include <string>
#include <string_view>

#include "model.h"

namespace doc {

// The characters of the inlines; a line break becomes line_break, notes and
// anchors nothing.
std::string PlainText(const Inlines& inlines, std::string_view line_break = " ");

// The first heading's plain text, or empty.
std::string FirstHeadingText(const Blocks& blocks);

// Trims and collapses runs of white space to one space.
std::string CollapseSpaces(const std::string& text);

}  // namespace doc
