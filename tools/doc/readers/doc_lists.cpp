#include "doc_lists.h"

#include <map>

#include "../xml_text.h"

namespace doc {
namespace {

constexpr std::size_t kListSize = 28;      // LSTF
constexpr std::size_t kLevelSize = 28;     // LVLF
constexpr std::size_t kOverrideSize = 16;  // LFO

// One level (LVL): its fixed part, two sprm lists, then the number text, in
// which the characters 0 to 8 stand for the numbers of levels 1 to 9.
// Returns the offset after it.
std::size_t ReadLevel(const ByteView& data, std::size_t at, LevelFormat& format) {
  format.start = data.I32(at);
  format.number_format = NumberFormatOfCode(data.U8(at + 4));
  format.style = ListStyleOfFormat(format.number_format);
  format.legal = (data.U8(at + 5) & 0x04) != 0;
  format.space_after = data.U8(at + 15) != 2;
  at += kLevelSize + data.U8(at + 24) + data.U8(at + 25);
  std::size_t length = data.U16(at);
  ByteView text = data.Sub(at + 2, 2 * length);
  format.text.clear();
  for (std::size_t i = 0; i < length; ++i) {
    char16_t unit = text.U16(2 * i);
    if (unit < 9) {
      format.text += '%';
      format.text += static_cast<char>('1' + unit);
    } else {
      AppendUtf8(format.text, unit);
    }
  }
  return at + 2 + 2 * length;
}

}  // namespace

DocxNumbering ReadDocLists(const ByteView& lists, const ByteView& overrides) {
  DocxNumbering numbering;
  std::map<std::int32_t, int> list_by_id;  // lsid -> abstract id
  if (lists.size() >= 2) {
    std::size_t count = static_cast<std::uint16_t>(lists.I16(0));
    std::size_t at = 2 + kListSize * count;  // the levels follow all the lists
    for (std::size_t i = 0; i < count; ++i) {
      ByteView list = lists.Sub(2 + kListSize * i, kListSize);
      std::size_t level_count = (list.U8(26) & 1) ? 1 : 9;
      std::map<int, LevelFormat> levels;
      for (std::size_t level = 0; level < level_count; ++level)
        at = ReadLevel(lists, at, levels[static_cast<int>(level)]);
      list_by_id[list.I32(0)] = static_cast<int>(i);
      numbering.DefineAbstract(static_cast<int>(i), std::move(levels));
    }
  }
  if (overrides.size() < 4) return numbering;
  std::size_t count = overrides.U32(0);
  if (count > overrides.size() / kOverrideSize)
    throw DamagedData("the list overrides claim more entries than they hold");
  // The override entries, then for each its level overrides (LFOData).
  std::size_t at = 4 + kOverrideSize * count;
  for (std::size_t i = 0; i < count; ++i) {
    ByteView entry = overrides.Sub(4 + kOverrideSize * i, kOverrideSize);
    auto list = list_by_id.find(entry.I32(0));
    std::map<int, int> starts;
    std::size_t level_count = entry.U8(12);
    at += 4;  // a character position, unused
    for (std::size_t j = 0; j < level_count; ++j) {
      std::int32_t start = overrides.I32(at);
      std::uint32_t flags = overrides.U32(at + 4);
      at += 8;
      int level = static_cast<int>(flags & 0x0F);
      if (flags & 0x20) {
        LevelFormat format;  // a level redefined for this list alone: its start counts
        at = ReadLevel(overrides, at, format);
        starts[level] = format.start;
      } else if (flags & 0x10) {
        starts[level] = start;
      }
    }
    if (list != list_by_id.end())
      numbering.DefineNum(static_cast<int>(i) + 1, list->second, std::move(starts));
  }
  return numbering;
}

}  // namespace doc
