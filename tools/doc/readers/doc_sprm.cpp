#include "doc_sprm.h"

namespace doc {
namespace {

constexpr std::uint16_t kTableDefinition = 0xD608;
constexpr std::uint16_t kChangeTabs = 0xC615;

// The size of sprmPChgTabs' operand after its size byte, which may say 255
// and leave the size to the two tab lists that follow; 0 when cut off.
std::size_t ChangeTabsSize(const ByteView& grpprl, std::size_t at) {
  if (!grpprl.Covers(at, 2)) return 0;
  std::size_t size = grpprl.U8(at);
  if (size != 255) return size;
  std::size_t added_at = at + 2 + 4 * std::size_t{grpprl.U8(at + 1)};
  if (!grpprl.Covers(added_at, 1)) return 0;
  return added_at + 1 + 3 * std::size_t{grpprl.U8(added_at)} - (at + 1);
}

}  // namespace

namespace sprm_detail {

ByteView Operand(const ByteView& grpprl, std::uint16_t code, std::size_t at, std::size_t& next,
                 bool& ok) {
  static const std::size_t kFixedSizes[8] = {1, 1, 2, 4, 2, 2, 0, 3};
  std::size_t skip = 0;  // the size field before a variable operand
  std::size_t size = kFixedSizes[code >> 13];
  ok = false;
  if (size == 0) {
    if (code == kTableDefinition) {
      // A two-byte size that counts one byte more than follows it.
      if (!grpprl.Covers(at, 2) || grpprl.U16(at) == 0) return {};
      skip = 2;
      size = grpprl.U16(at) - 1u;
    } else if (code == kChangeTabs) {
      skip = 1;
      size = ChangeTabsSize(grpprl, at);
    } else {
      if (!grpprl.Covers(at, 1)) return {};
      skip = 1;
      size = grpprl.U8(at);
    }
  }
  if (!grpprl.Covers(at + skip, size)) return {};
  ok = true;
  next = at + skip + size;
  return grpprl.Sub(at + skip, size);
}

}  // namespace sprm_detail

std::uint16_t SprmOfShortModifier(std::uint8_t index) {
  switch (index) {
    case 0x0C:
      return 0x260A;  // list level
    case 0x18:
      return 0x2416;  // in a table
    case 0x19:
      return 0x2417;  // a table row's end
    case 0x41:
      return 0x0800;  // deleted revision
    case 0x55:
      return 0x0835;  // bold
    case 0x56:
      return 0x0836;  // italic
    case 0x57:
      return 0x0837;  // strike
    case 0x5A:
      return 0x083A;  // small capitals
    case 0x5C:
      return 0x083C;  // hidden
    case 0x5E:
      return 0x2A3E;  // underline
    default:
      return 0;
  }
}

}  // namespace doc
