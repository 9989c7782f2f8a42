// Reads a Rich Text Format document into the document model: its text in
// the code pages of its fonts and in Unicode, styles, character and
// paragraph formatting, lists, tables, footnotes, links, PNG and JPEG
// pictures and its information group.
#pragma once

#include <string>
#include <string_view>

#include "../model.h"

namespace doc {

// Reads the whole file from memory. Throws DocError(kBadInput) naming
// display_name when it breaks a limit that no real document comes near
// (nesting, number of paragraphs, picture size).
Document ReadRtf(std::string_view bytes, const std::string& display_name);

}  // namespace doc
