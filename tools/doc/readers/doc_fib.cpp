#include "doc_fib.h"

namespace doc {

DocFib ReadFib(const ByteView& stream) {
  std::uint16_t identifier = stream.U16(0);
  // Word 97 and later write A5EC; Word 6 and 95 wrote A5DC.
  if (identifier != 0xA5EC && identifier != 0xA5DC)
    throw DamagedData("the WordDocument stream does not start with a Word file header");
  DocFib fib;
  fib.version = stream.U16(2);
  fib.language = stream.U16(6);
  std::uint16_t flags = stream.U16(0x0A);
  fib.encrypted = (flags & 0x0100) != 0;
  fib.table_stream_one = (flags & 0x0200) != 0;
  if (IsWord6Or95(fib)) return fib;

  // Three arrays of counted length follow the fixed 32 bytes: 16-bit words,
  // 32-bit words (with the story lengths), then the (offset, length) pairs.
  std::size_t at = 32;
  at += 2 + 2 * std::size_t{stream.U16(at)};
  std::size_t longs = stream.U16(at);
  at += 2;
  for (std::size_t i = 0; i < 8 && 3 + i < longs; ++i) {
    // Index 6 (macros) is unused and may hold anything.
    fib.story_lengths[i] = i == 3 ? 0 : stream.U32(at + 4 * (3 + i));
  }
  at += 4 * longs;
  std::size_t pairs = stream.U16(at);
  at += 2;
  ByteView list = stream.Sub(at, 8 * pairs);
  for (std::size_t i = 0; i < pairs; ++i)
    fib.tables.push_back({list.U32(8 * i), list.U32(8 * i + 4)});
  return fib;
}

}  // namespace doc
