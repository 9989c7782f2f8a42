// A compound file (the OLE2 container of Word 97-2003, Excel and PowerPoint
// files) read from memory. Every chain is checked before it is followed: a
// sector chain that loops, leaves the file or is shorter than its stream
// says, and a directory that loops, are refused as damage, so a hostile file
// can neither hang the reader nor make it read or allocate beyond the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_view.h"

namespace doc {

// True when the bytes start with the compound file signature.
bool LooksLikeCompoundFile(std::string_view head);

class CompoundFile {
 public:
  // Reads the header, the allocation tables and the directory. The bytes
  // must outlive the object. Throws DamagedData naming the fault.
  explicit CompoundFile(std::string_view bytes);

  // The names of the streams and storages in the root storage, in UTF-8.
  std::vector<std::string> TopLevelNames() const;
  // The bytes of the stream `name` in the root storage (names compare
  // without regard to ASCII case, as the format says), or nothing when it
  // has none. Throws DamagedData when the stream's chain is damaged.
  std::optional<std::string> ReadStream(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    int type = 0;  // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0, right = 0, child = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };
  // The sectors of the chain starting at `start` in `table`, at most `limit`
  // of them, refusing loops and sectors beyond `sector_count`.
  std::vector<std::uint32_t> Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                   std::uint64_t sector_count, const char* what) const;
  std::string ReadRegular(std::uint32_t start, std::uint64_t size) const;
  std::string ReadMini(std::uint32_t start, std::uint64_t size) const;
  void ReadAllocationTable();
  void ReadDirectory();
  const Entry* FindTopLevel(std::string_view name) const;

  ByteView file_;
  std::uint32_t sector_size_ = 512;
  std::uint32_t mini_cutoff_ = 4096;
  std::uint64_t sector_count_ = 0;  // whole sectors after the header
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> mini_fat_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> top_level_;  // indices into entries_
  std::string mini_stream_;
};

}  // namespace doc
