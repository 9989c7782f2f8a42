// The formatted disk pages of a Word 97-2003 file: 512-byte pages of the
// WordDocument stream that give the character and the paragraph properties
// of each stretch of its text bytes, found through the two bin tables.
#pragma once

#include <cstdint>
#include <vector>

#include "byte_view.h"

namespace doc {

// The properties of the text bytes [start, end) of the WordDocument stream:
// a sprm list, and for paragraphs the paragraph style.
struct FormattedRun {
  std::uint32_t start = 0, end = 0;
  ByteView sprms;
  std::uint16_t style = 0;
};

// Sorted by start; the runs never overlap. Throws DamagedData when a bin
// table or a page is not what it should be.
std::vector<FormattedRun> ReadCharacterRuns(const ByteView& bin_table, const ByteView& stream);
std::vector<FormattedRun> ReadParagraphRuns(const ByteView& bin_table, const ByteView& stream);

// The run holding byte `offset`, or null when no run does.
const FormattedRun* RunAt(const std::vector<FormattedRun>& runs, std::uint32_t offset);

}  // namespace doc
