#include "doc_piece_table.h"

#include <algorithm>

#include "doc_sprm.h"
#include "legacy_text.h"

namespace doc {
namespace {

// Ten times the text of a thousand-page book; pieces may share their bytes,
// so the stream's size alone does not bound the text.
constexpr std::uint32_t kMaxCharacters = 32u << 20;

}  // namespace

PieceTable::PieceTable(const ByteView& clx, const ByteView& stream) {
  std::size_t at = 0;
  // Property lists (Prc: type 1) come first, then the piece table (type 2).
  while (clx.U8(at) == 1) {
    std::size_t size = static_cast<std::uint16_t>(clx.I16(at + 1));
    property_lists_.push_back(clx.Sub(at + 3, size));
    at += 3 + size;
  }
  if (clx.U8(at) != 2) throw DamagedData("the piece table is missing");
  ByteView table = clx.Sub(at + 5, clx.U32(at + 1));
  if (table.size() < 4) throw DamagedData("the piece table is empty");
  std::size_t count = (table.size() - 4) / 12;
  for (std::size_t i = 0; i < count; ++i) {
    Piece piece;
    piece.start = table.U32(4 * i);
    piece.end = table.U32(4 * (i + 1));
    std::size_t descriptor = 4 * (count + 1) + 8 * i;
    std::uint32_t place = table.U32(descriptor + 2);
    piece.eight_bit = (place & 0x40000000) != 0;
    piece.offset = piece.eight_bit ? (place & 0x3FFFFFFF) / 2 : place & 0x3FFFFFFF;
    piece.modifier = table.U16(descriptor + 6);
    if (piece.end < piece.start || piece.start != (pieces_.empty() ? 0 : pieces_.back().end))
      throw DamagedData("the piece table is out of order");
    if (piece.end > kMaxCharacters)
      throw DamagedData("the text is longer than " + std::to_string(kMaxCharacters) +
                        " characters");
    std::uint64_t bytes = std::uint64_t{piece.end - piece.start} * (piece.eight_bit ? 1 : 2);
    if (!stream.Covers(piece.offset, bytes))
      throw DamagedData("a piece of the text lies outside the text stream");
    pieces_.push_back(piece);
  }
}

const Piece* PieceTable::PieceAt(std::uint32_t position) const {
  auto it =
      std::upper_bound(pieces_.begin(), pieces_.end(), position,
                       [](std::uint32_t value, const Piece& piece) { return value < piece.end; });
  return it != pieces_.end() && it->start <= position ? &*it : nullptr;
}

std::u16string PieceTable::Text(const ByteView& stream, std::uint32_t length) const {
  if (pieces_.empty() || length > pieces_.back().end)
    throw DamagedData("the text is shorter than its stories");
  std::u16string text;
  text.reserve(length);
  for (const Piece& piece : pieces_) {
    if (text.size() >= length) break;
    std::uint32_t count = std::min<std::uint32_t>(piece.end, length) - piece.start;
    std::string_view bytes = stream.Sub(piece.offset, count * (piece.eight_bit ? 1u : 2u)).bytes();
    for (std::uint32_t i = 0; i < count; ++i) {
      if (piece.eight_bit) {
        text += static_cast<char16_t>(FromWindows1252(static_cast<unsigned char>(bytes[i])));
      } else {
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                      static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
      }
    }
  }
  return text;
}

std::string PieceTable::ModifierSprms(std::uint16_t modifier) const {
  if (modifier & 1) {
    std::size_t index = modifier >> 1;
    return index < property_lists_.size() ? std::string(property_lists_[index].bytes())
                                          : std::string();
  }
  std::uint16_t sprm = SprmOfShortModifier(static_cast<std::uint8_t>((modifier >> 1) & 0x7F));
  if (sprm == 0) return {};
  return {static_cast<char>(sprm & 0xFF), static_cast<char>(sprm >> 8),
          static_cast<char>(modifier >> 8)};
}

}  // namespace doc
