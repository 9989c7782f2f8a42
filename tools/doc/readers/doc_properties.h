// Character, paragraph and table-row properties of a Word 97-2003 document,
// as far as the reader uses them, and how a list of sprms changes them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "../model.h"
#include "byte_view.h"

namespace doc {

// Character properties.
struct Chp {
  bool bold = false, italic = false, underline = false, strike = false, small_caps = false;
  bool hidden = false;
  bool deleted = false;      // a tracked deletion: not part of the text
  bool special = false;      // the character is an object anchor, not text
  bool data = false;         // a form field's data, not a picture, sits at picture_at
  int vertical = 0;          // 1 superscript, -1 subscript
  std::uint16_t style = 10;  // the character style (10: the default font)
  std::uint16_t language = 0;
  std::uint16_t font = 0;                   // index into the font table
  std::optional<std::uint32_t> picture_at;  // in the Data stream
  char16_t symbol = 0;                      // the character of a symbol (with `special`)

  Marks ToMarks() const;
};

// Applies a character sprm list. Toggles that say "as the style" or "the
// opposite of the style" take `style`'s value.
void ApplyCharacterSprms(const ByteView& grpprl, const Chp& style, Chp& chp);
// The character style a list sets (sprmCIstd), if it sets one.
std::optional<std::uint16_t> CharacterStyleIn(const ByteView& grpprl);

// One cell of a table row as the row's definition describes it.
struct CellDefinition {
  int left = 0, right = 0;            // in twips, from the row's own origin
  bool merged_into_previous = false;  // horizontally, in an old-style merge
  bool merged_from_above = false;
  bool starts_vertical_merge = false;
};

struct RowDefinition {
  std::vector<CellDefinition> cells;
  bool header = false;
  bool first_row_look = false;  // the table's look sets the first row apart
};

// Paragraph properties, with the table row a row-ending paragraph defines.
struct Pap {
  std::uint16_t style = 0;
  int list = 0;                      // ilfo: 1-based index into the list overrides; 0 none
  int level = 0;                     // the list level, 0 to 8
  std::optional<int> outline_level;  // 0 to 8; 9 is body text
  int depth = 0;                     // table nesting: 0 outside tables
  bool row_end = false;              // ends a row at depth 1 (or inner_row_end deeper)
  bool inner_cell_end = false, inner_row_end = false;
  bool bottom_border = false;
  std::optional<RowDefinition> row;
};

void ApplyParagraphSprms(const ByteView& grpprl, Pap& pap);

}  // namespace doc
