// The File Information Block at the start of a Word 97-2003 WordDocument
// stream: the file's version and flags, the length of each story of the
// text, and where each table of the document lies in the table stream.
#pragma once

#include <cstdint>
#include <vector>

#include "byte_view.h"

namespace doc {

// Positions in the FIB's list of (offset, length) pairs.
enum class FibTable : std::size_t {
  kStyleSheet = 1,
  kFootnoteReferences = 2,
  kFootnoteTexts = 3,
  kSections = 6,
  kCharacterBins = 12,
  kParagraphBins = 13,
  kFonts = 15,
  kBookmarkNames = 21,
  kBookmarkStarts = 22,
  kBookmarkEnds = 23,
  kPieceTable = 33,
  kMainShapes = 40,
  kEndnoteReferences = 46,
  kEndnoteTexts = 47,
  kDrawings = 50,
  kTextBoxTexts = 56,
  kLists = 73,
  kListOverrides = 74,
};

struct DocFib {
  std::uint16_t version = 0;      // nFib: 193 for Word 97 and later, 101 to 105 for Word 6 and 95
  std::uint16_t language = 0;     // the language id of the program that saved it
  bool encrypted = false;         // by password, with RC4 or by obfuscation
  bool table_stream_one = false;  // "1Table" rather than "0Table"
  // Character counts of the stories, in the order they follow each other
  // in the text: body, footnotes, headers, macros, comments, endnotes, text
  // boxes, header text boxes.
  std::uint32_t story_lengths[8] = {};
  struct Table {
    std::uint32_t offset = 0, length = 0;
  };
  std::vector<Table> tables;

  // The table's place, or an empty one when this FIB has no such entry.
  Table At(FibTable which) const {
    auto index = static_cast<std::size_t>(which);
    return index < tables.size() ? tables[index] : Table{};
  }
};

// The FIB of a Word 97-2003 file; Word 6 and 95 files give their version
// and flags only. Throws DamagedData when it is not a Word FIB at all.
DocFib ReadFib(const ByteView& word_document);

// True for the Word 6.0 and Word 95 formats, which have no table stream.
inline bool IsWord6Or95(const DocFib& fib) {
  return fib.version < 0xC0;
}

}  // namespace doc
