#include "doc_properties.h"

#include <algorithm>

#include "doc_sprm.h"

namespace doc {
namespace {

constexpr int kMaxColumns = 64;  // Word allows 63
constexpr int kMaxDepth = 64;

// A toggle operand: off, on, as the style, or the opposite of the style.
bool Toggle(const ByteView& operand, bool style_value) {
  std::uint8_t value = operand.U8(0);
  if (value == 0x80) return style_value;
  if (value == 0x81) return !style_value;
  return (value & 1) != 0;
}

RowDefinition& Row(Pap& pap) {
  if (!pap.row) pap.row.emplace();
  return *pap.row;
}

// sprmTDefTable: the cell boundaries, then a 20-byte description per cell.
void ReadTableDefinition(const ByteView& operand, Pap& pap) {
  int columns = std::min<int>(operand.U8(0), kMaxColumns);
  RowDefinition& row = Row(pap);
  row.cells.assign(static_cast<std::size_t>(columns), {});
  std::size_t descriptions = 1 + 2 * (static_cast<std::size_t>(columns) + 1);
  for (int i = 0; i < columns; ++i) {
    CellDefinition& cell = row.cells[static_cast<std::size_t>(i)];
    cell.left = operand.I16(1 + 2 * static_cast<std::size_t>(i));
    cell.right = operand.I16(3 + 2 * static_cast<std::size_t>(i));
    std::size_t at = descriptions + 20 * static_cast<std::size_t>(i);
    if (!operand.Covers(at, 20)) continue;  // cells past the list keep the defaults
    std::uint16_t flags = operand.U16(at);
    cell.merged_into_previous = (flags & 0x0002) != 0;
    cell.merged_from_above = (flags & 0x0020) != 0 && (flags & 0x0040) == 0;
    cell.starts_vertical_merge = (flags & 0x0060) == 0x0060;
  }
}

// sprmTMerge and sprmTSplit: cells itcFirst to itcLim (exclusive) become one, or apart.
void MergeCells(const ByteView& operand, bool merge, Pap& pap) {
  RowDefinition& row = Row(pap);
  std::size_t first = operand.U8(0), limit = std::min<std::size_t>(operand.U8(1), row.cells.size());
  for (std::size_t i = first + 1; i < limit; ++i) row.cells[i].merged_into_previous = merge;
}

}  // namespace

Marks Chp::ToMarks() const {
  Marks marks = 0;
  if (bold) marks |= kStrong;
  if (italic) marks |= kEmphasis;
  if (underline) marks |= kUnderline;
  if (strike) marks |= kStrike;
  if (small_caps) marks |= kSmallCaps;
  if (vertical > 0) marks |= kSuperscript;
  if (vertical < 0) marks |= kSubscript;
  return marks;
}

std::optional<std::uint16_t> CharacterStyleIn(const ByteView& grpprl) {
  std::optional<std::uint16_t> style;
  ForEachSprm(grpprl, [&](const Sprm& sprm) {
    if (sprm.code == 0x4A30) style = sprm.operand.U16(0);
  });
  return style;
}

void ApplyCharacterSprms(const ByteView& grpprl, const Chp& style, Chp& chp) {
  ForEachSprm(grpprl, [&](const Sprm& sprm) {
    const ByteView& op = sprm.operand;
    switch (sprm.code) {
      case 0x0835:
        chp.bold = Toggle(op, style.bold);
        break;
      case 0x0836:
        chp.italic = Toggle(op, style.italic);
        break;
      case 0x0837:
      case 0x2A53:
        chp.strike = Toggle(op, style.strike);
        break;
      case 0x083A:
        chp.small_caps = Toggle(op, style.small_caps);
        break;
      case 0x083C:
        chp.hidden = Toggle(op, style.hidden);
        break;
      case 0x0800:
        chp.deleted = Toggle(op, false);
        break;
      case 0x0855:
        chp.special = op.U8(0) != 0;
        break;
      case 0x0806:
        chp.data = op.U8(0) != 0;
        break;
      case 0x2A3E:
        chp.underline = op.U8(0) != 0;
        break;
      case 0x2A48:
        chp.vertical = op.U8(0) == 1 ? 1 : op.U8(0) == 2 ? -1 : 0;
        break;
      case 0x4A30:
        chp.style = op.U16(0);
        break;
      case 0x486D:
      case 0x4873:
      case 0x4A41:
        chp.language = op.U16(0);
        break;
      case 0x4A4F:
        chp.font = op.U16(0);
        break;
      case 0x6A03:
        chp.picture_at = op.U32(0);
        break;
      case 0x6A09:
        chp.font = op.U16(0);
        chp.symbol = static_cast<char16_t>(op.U16(2));
        break;
      case 0x2A33:
        chp = style;
        break;  // back to the style's formatting
      default:
        break;
    }
  });
}

void ApplyParagraphSprms(const ByteView& grpprl, Pap& pap) {
  ForEachSprm(grpprl, [&](const Sprm& sprm) {
    const ByteView& op = sprm.operand;
    switch (sprm.code) {
      case 0x4600:
        pap.style = op.U16(0);
        break;
      case 0x260A:
        pap.level = std::min<int>(op.U8(0), 8);
        break;
      case 0x460B:
        pap.list = op.I16(0) > 0 && op.I16(0) < 0x7FF ? op.I16(0) : 0;
        break;
      case 0x2640:
        pap.outline_level = op.U8(0);
        break;
      case 0x2416:
        pap.depth = op.U8(0) ? std::max(pap.depth, 1) : 0;
        break;
      case 0x2417:
        pap.row_end = op.U8(0) != 0;
        break;
      case 0x6649:
        pap.depth = std::clamp(op.I32(0), 0, kMaxDepth);
        break;
      case 0x664A:
        pap.depth =
            std::clamp(pap.depth + std::clamp(op.I32(0), -kMaxDepth, kMaxDepth), 0, kMaxDepth);
        break;
      case 0x244B:
        pap.inner_cell_end = op.U8(0) != 0;
        break;
      case 0x244C:
        pap.inner_row_end = op.U8(0) != 0;
        break;
      case 0x6426:
        pap.bottom_border = op.U8(1) != 0 && op.U8(1) != 0xFF;
        break;
      case 0xC665:
        pap.bottom_border = op.U8(5) != 0 && op.U8(5) != 0xFF;
        break;
      case 0xD608:
        ReadTableDefinition(op, pap);
        break;
      case 0x3404:
        Row(pap).header = op.U8(0) != 0;
        break;
      case 0x740A:
        Row(pap).first_row_look = (op.U16(2) & 0x0020) != 0;
        break;
      case 0xD62B: {
        RowDefinition& row = Row(pap);
        std::size_t cell = op.U8(0);
        if (cell < row.cells.size()) {
          row.cells[cell].merged_from_above = op.U8(1) == 1;
          row.cells[cell].starts_vertical_merge = op.U8(1) == 3;
        }
        break;
      }
      case 0x5624:
        MergeCells(op, true, pap);
        break;
      case 0x5625:
        MergeCells(op, false, pap);
        break;
      default:
        break;
    }
  });
}

}  // namespace doc
