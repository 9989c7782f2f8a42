// The bookmarks of a Word 97-2003 file: each name and the character
// position where it starts.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "byte_view.h"

namespace doc {

// From the table of names (SttbfBkmk) and the table of starts (PlcfBkf).
// Word's own "_GoBack" mark is left out. Throws DamagedData when malformed.
std::multimap<std::uint32_t, std::string> ReadBookmarks(const ByteView& names,
                                                        const ByteView& starts);

}  // namespace doc
