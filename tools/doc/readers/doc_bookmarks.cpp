/*
 * Reads bookmark names from a UTF-16 string table and pairs them by index with the character
 * positions in the table of starts. Pairing stops at whichever table is shorter.
 */
#include "doc_bookmarks.h"

#include <vector>

#include "doc_plc.h"
#include "legacy_text.h"

namespace doc {
namespace {

// A string table (STTB) of UTF-16 strings, each with extra data of a fixed size.
std::vector<std::string> ReadStringTable(const ByteView& table) {
  std::vector<std::string> strings;
  // Only tables that begin with 0xFFFF, which holds UTF-16 strings, are read. Any other table
  // gives no names.
  if (table.size() < 6 || table.U16(0) != 0xFFFF) return strings;
  std::size_t count = table.U16(2);
  std::size_t extra = table.U16(4);
  std::size_t at = 6;
  for (std::size_t i = 0; i < count; ++i) {
    // Each string begins with a count of UTF-16 units. For example, a length of 3 takes 6 bytes of
    // text, then `extra` bytes that are skipped.
    std::size_t length = table.U16(at);
    // A string that runs past the table's end makes Sub throw DamagedData.
    strings.push_back(Utf16LeToUtf8(table.Sub(at + 2, 2 * length).bytes()));
    at += 2 + 2 * length + extra;
  }
  return strings;
}

}  // namespace

std::multimap<std::uint32_t, std::string> ReadBookmarks(const ByteView& names,
                                                        const ByteView& starts) {
  std::multimap<std::uint32_t, std::string> bookmarks;
  std::vector<std::string> strings = ReadStringTable(names);
  Plc plc(starts, 4);
  for (std::size_t i = 0; i < plc.size() && i < strings.size(); ++i) {
    if (!strings[i].empty() && strings[i] != "_GoBack")
      bookmarks.emplace(plc.Position(i), strings[i]);
  }
  return bookmarks;
}

}  // namespace doc
