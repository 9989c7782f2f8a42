/*
 * Feeds each string through two FNV-1a lanes and formats the 128 resulting bits as a UUID.
 */
#include "content_hash.h"

#include <cstdio>

namespace doc {

void ContentHash::Add(const std::string& bytes) {
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  for (unsigned char c : bytes) {
    a_ = (a_ ^ c) * kPrime;
    b_ = (b_ ^ (c + 0x5b)) * kPrime;
  }
  // A separator, so that ("ab", "c") and ("a", "bc") differ.
  a_ = (a_ ^ 0xff) * kPrime;
  b_ = (b_ ^ 0xfe) * kPrime;
}

std::string ContentHash::AsUuid() const {
  // Clearing bits 12 to 15 and setting 0x8000 puts version 8 in the third group. The top two bits
  // of low become binary 10, the RFC variant.
  std::uint64_t high = (a_ & 0xffffffffffff0fffull) | 0x8000ull;
  std::uint64_t low = (b_ & 0x3fffffffffffffffull) | 0x8000000000000000ull;
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

}  // namespace doc
