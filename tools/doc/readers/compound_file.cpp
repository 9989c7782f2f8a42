/*
 * Reads an OLE2 compound file that is held in memory. The constructor validates the header, then
 * loads the sector allocation table, the mini table and the directory, in that order, because each
 * later step follows chains in the table before it. Streams at or above the mini cutoff are
 * gathered sector by sector from the file. Smaller streams are gathered in 64-byte pieces from the
 * root entry's mini stream. Chain refuses loops and out-of-range sectors, and sizes are checked
 * against the file before memory is reserved.
 */
#include "compound_file.h"

#include <algorithm>

#include "legacy_text.h"

namespace doc {
namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// Marks the last sector of a chain.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Marks a missing left, right or child link between directory entries.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kMiniSectorSize = 64;
// The header itself lists this many table sectors. Any more are listed in separate list sectors.
constexpr std::size_t kHeaderDifatEntries = 109;
// The size of one directory entry, so a 512-byte sector holds 4 entries.
constexpr std::size_t kEntrySize = 128;

// Folds ASCII letters only. Other characters must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

bool LooksLikeCompoundFile(std::string_view head) {
  // Input shorter than 8 bytes gives a shorter view, which never equals the signature.
  return head.substr(0, 8) == std::string_view(kSignature, 8);
}

CompoundFile::CompoundFile(std::string_view bytes) : file_(bytes, "the compound file") {
  if (file_.size() < 512 || !LooksLikeCompoundFile(bytes))
    throw DamagedData("the compound file's header is cut short");
  std::uint16_t shift = file_.U16(0x1E);
  // The value at 0x1E is the sector-size shift: 9 gives 512 bytes and 12 gives 4096. The value at
  // 0x20 must be 6, which is the 64-byte mini sector.
  if (file_.U16(0x1C) != 0xFFFE || (shift != 9 && shift != 12) || file_.U16(0x20) != 6)
    throw DamagedData("the compound file's header is not valid");
  sector_size_ = 1u << shift;
  mini_cutoff_ = file_.U32(0x38);
  if (file_.size() <= sector_size_) throw DamagedData("the compound file holds no sectors");
  // Counts sectors after the header, rounding up. For example, a 1636-byte file with 512-byte
  // sectors gives (1124 + 511) / 512 = 3, the last one partial.
  sector_count_ = (file_.size() - sector_size_ + sector_size_ - 1) / sector_size_;
  // The table must be read first, because the directory is found by following a chain in it.
  ReadAllocationTable();
  ReadDirectory();
}

std::vector<std::uint32_t> CompoundFile::Chain(const std::vector<std::uint32_t>& table,
                                               std::uint32_t start, std::uint64_t sector_count,
                                               const char* what) const {
  // A chain may only name sectors that the file and the table both have. A free-sector value such
  // as 0xFFFFFFFF is beyond that, so it throws.
  std::uint64_t limit = std::min<std::uint64_t>(sector_count, table.size());
  std::vector<std::uint32_t> chain;
  std::vector<bool> seen(limit);
  // A start of kEndOfChain gives an empty chain.
  for (std::uint32_t sector = start; sector != kEndOfChain; sector = table[sector]) {
    if (sector >= limit)
      throw DamagedData(std::string("a sector chain of ") + what + " leaves the file");
    if (seen[sector]) throw DamagedData(std::string("a sector chain of ") + what + " loops");
    seen[sector] = true;
    chain.push_back(sector);
  }
  return chain;
}

void CompoundFile::ReadAllocationTable() {
  std::uint32_t fat_sectors = file_.U32(0x2C);
  if (fat_sectors > sector_count_)
    throw DamagedData("the compound file lists more table sectors than it has");
  // The first table sectors are listed in the header, the others in a chain
  // of further list sectors, each ending with the number of the next.
  std::vector<std::uint32_t> listed;
  for (std::size_t i = 0; i < kHeaderDifatEntries && listed.size() < fat_sectors; ++i)
    listed.push_back(file_.U32(0x4C + 4 * i));
  // Each list sector holds one fewer entry than it has slots, because its last slot names the next
  // list sector. For example, 512 / 4 - 1 = 127.
  std::uint32_t per_sector = sector_size_ / 4 - 1;
  std::vector<bool> seen(sector_count_);
  // Sector n lies at (n + 1) * sector_size_, because the header fills the first sector-sized block
  // of the file.
  for (std::uint32_t sector = file_.U32(0x44); listed.size() < fat_sectors;
       sector = file_.U32((sector + 1ull) * sector_size_ + per_sector * 4)) {
    if (sector >= sector_count_ || seen[sector])
      throw DamagedData("the compound file's list of table sectors is broken");
    seen[sector] = true;
    for (std::uint32_t i = 0; i < per_sector && listed.size() < fat_sectors; ++i)
      listed.push_back(file_.U32((sector + 1ull) * sector_size_ + i * 4));
  }
  // The reservation is bounded because fat_sectors was checked against sector_count_.
  fat_.reserve(static_cast<std::size_t>(fat_sectors) * (sector_size_ / 4));
  for (std::uint32_t sector : listed) {
    if (sector >= sector_count_)
      throw DamagedData("a table sector of the compound file lies outside it");
    ByteView table = file_.Sub((sector + 1ull) * sector_size_, sector_size_);
    for (std::uint32_t i = 0; i < sector_size_ / 4; ++i) fat_.push_back(table.U32(i * 4));
  }
  // The mini table is a regular stream. Its size is its sector count at 0x40 times the sector
  // size.
  std::string mini_table =
      ReadRegular(file_.U32(0x3C), static_cast<std::uint64_t>(file_.U32(0x40)) * sector_size_);
  ByteView mini(mini_table, "the compound file's mini table");
  // Trailing bytes that do not fill a whole 4-byte entry are ignored.
  for (std::size_t i = 0; i + 4 <= mini.size(); i += 4) mini_fat_.push_back(mini.U32(i));
}

std::string CompoundFile::ReadRegular(std::uint32_t start, std::uint64_t size) const {
  if (size == 0) return {};
  // This is checked before the chain is walked and memory reserved, so a huge declared size cannot
  // allocate beyond the file.
  if (size > file_.size())
    throw DamagedData("a stream declares " + std::to_string(size) +
                      " bytes, more than the whole file holds");
  std::vector<std::uint32_t> chain = Chain(fat_, start, sector_count_, "a stream");
  if (chain.size() * static_cast<std::uint64_t>(sector_size_) < size)
    throw DamagedData("a stream is shorter than its sector chain says");
  std::string bytes;
  bytes.reserve(size);
  for (std::uint32_t sector : chain) {
    std::uint64_t offset = (sector + 1ull) * sector_size_;
    // The last sector may be used only in part. For example, a 700-byte stream takes 512 bytes,
    // then 188.
    std::uint64_t count = std::min<std::uint64_t>(sector_size_, size - bytes.size());
    bytes.append(file_.Sub(offset, count).bytes());
    if (bytes.size() == size) break;
  }
  return bytes;
}

// This needs mini_stream_, which ReadDirectory loads. The chain limit is the number of whole
// 64-byte pieces in it.
std::string CompoundFile::ReadMini(std::uint32_t start, std::uint64_t size) const {
  if (size == 0) return {};
  std::vector<std::uint32_t> chain =
      Chain(mini_fat_, start, mini_stream_.size() / kMiniSectorSize, "a small stream");
  if (chain.size() * kMiniSectorSize < size)
    throw DamagedData("a small stream is shorter than its chain says");
  std::string bytes;
  bytes.reserve(size);
  for (std::uint32_t sector : chain) {
    std::uint64_t count = std::min<std::uint64_t>(kMiniSectorSize, size - bytes.size());
    bytes.append(mini_stream_, sector * static_cast<std::size_t>(kMiniSectorSize), count);
    if (bytes.size() == size) break;
  }
  return bytes;
}

void CompoundFile::ReadDirectory() {
  std::vector<std::uint32_t> chain = Chain(fat_, file_.U32(0x30), sector_count_, "the directory");
  if (chain.empty()) throw DamagedData("the compound file has no directory");
  // 512-byte sectors mean a version 3 file, whose size field is read as 32 bits only.
  bool version3 = sector_size_ == 512;
  for (std::uint32_t sector : chain) {
    ByteView block = file_.Sub((sector + 1ull) * sector_size_, sector_size_);
    for (std::size_t at = 0; at + kEntrySize <= block.size(); at += kEntrySize) {
      ByteView raw = block.Sub(at, kEntrySize);
      Entry entry;
      // The name length is clipped to 64 bytes, which is 32 UTF-16 units. Its last two bytes, the
      // terminator, are dropped.
      std::uint16_t name_bytes = std::min<std::uint16_t>(raw.U16(0x40), 64);
      entry.name = Utf16LeToUtf8(raw.bytes().substr(0, name_bytes >= 2 ? name_bytes - 2 : 0));
      entry.type = raw.U8(0x42);
      entry.left = raw.U32(0x44);
      entry.right = raw.U32(0x48);
      entry.child = raw.U32(0x4C);
      entry.start = raw.U32(0x74);
      // Version 3 files may leave rubbish in the high half of the size.
      entry.size = version3 ? raw.U32(0x78) : raw.U64(0x78);
      entries_.push_back(std::move(entry));
    }
  }
  // entries_ cannot be empty here: the chain has at least one sector, and even a 512-byte sector
  // holds 4 entries.
  if (entries_[0].type != 5) throw DamagedData("the compound file has no root storage");
  // The root entry's regular stream is the mini stream. Every ReadMini depends on it.
  mini_stream_ = ReadRegular(entries_[0].start, entries_[0].size);
  // The root's children form a tree through their left and right links.
  std::vector<bool> seen(entries_.size());
  // Each index enters top_level_ at most once, so a looping tree throws instead of hanging.
  std::vector<std::uint32_t> pending{entries_[0].child};
  while (!pending.empty()) {
    std::uint32_t index = pending.back();
    pending.pop_back();
    if (index == kNoEntry) continue;
    if (index >= entries_.size() || seen[index])
      throw DamagedData("the compound file's directory is broken");
    seen[index] = true;
    // Names are kept in traversal order, not sorted.
    top_level_.push_back(index);
    pending.push_back(entries_[index].left);
    pending.push_back(entries_[index].right);
  }
}

std::vector<std::string> CompoundFile::TopLevelNames() const {
  std::vector<std::string> names;
  for (std::uint32_t index : top_level_) names.push_back(entries_[index].name);
  return names;
}

const CompoundFile::Entry* CompoundFile::FindTopLevel(std::string_view name) const {
  for (std::uint32_t index : top_level_) {
    // Returns the first entry whose name matches, comparing ASCII letters without regard to case.
    if (SameName(entries_[index].name, name)) return &entries_[index];
  }
  return nullptr;
}

std::optional<std::string> CompoundFile::ReadStream(std::string_view name) const {
  const Entry* entry = FindTopLevel(name);
  // Storages and the root are not streams, so they give nothing.
  if (entry == nullptr || entry->type != 2) return std::nullopt;
  // A size exactly equal to mini_cutoff_ is read from regular sectors.
  return entry->size < mini_cutoff_ ? ReadMini(entry->start, entry->size)
                                    : ReadRegular(entry->start, entry->size);
}

}  // namespace doc
