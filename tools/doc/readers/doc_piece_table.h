// The piece table of a Word 97-2003 file: the document's characters, in
// order, gathered from the stretches (pieces) of the WordDocument stream
// that hold them as 8-bit or UTF-16 text. A fast save leaves pieces out of
// order and adds property lists that apply to whole pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_view.h"

namespace doc {

struct Piece {
  std::uint32_t start = 0, end = 0;  // character positions [start, end)
  std::uint32_t offset = 0;          // of the first character's bytes in the stream
  bool eight_bit = false;            // one byte (Windows-1252) per character, else UTF-16
  std::uint16_t modifier = 0;        // the Prm: properties the piece adds
  std::uint32_t OffsetOf(std::uint32_t position) const {
    return offset + (position - start) * (eight_bit ? 1 : 2);
  }
};

class PieceTable {
 public:
  // Reads the Clx structure. Throws DamagedData when it is malformed, when
  // the pieces are not in order, or when a piece's bytes lie outside `stream`.
  PieceTable(const ByteView& clx, const ByteView& stream);

  const std::vector<Piece>& pieces() const { return pieces_; }
  // The piece holding character `position`, or null.
  const Piece* PieceAt(std::uint32_t position) const;
  // The text of characters [0, length) as UTF-16 code units, one per
  // character position. Throws DamagedData when the pieces end before it.
  std::u16string Text(const ByteView& stream, std::uint32_t length) const;
  // The sprm list that a piece's modifier adds (empty when none): a
  // property list of the Clx, or the single sprm of a short modifier.
  std::string ModifierSprms(std::uint16_t modifier) const;

 private:
  std::vector<Piece> pieces_;
  std::vector<ByteView> property_lists_;
};

}  // namespace doc
