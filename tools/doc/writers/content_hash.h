// A deterministic 128-bit digest of content, for identifiers derived from a
// document (not for security).
#pragma once

#include <cstdint>
#include <string>

namespace doc {

class ContentHash {
 public:
  void Add(const std::string& bytes);
  // The digest as a UUID string (version 8, "custom", of RFC 9562).
  std::string AsUuid() const;

 private:
  // Two FNV-1a lanes with different offsets.
  std::uint64_t a_ = 0xcbf29ce484222325ull;
  std::uint64_t b_ = 0x84222325cbf29ce4ull;
};

}  // namespace doc
