// A PLC, the table shape that Word's binary format uses for everything tied
// to the text: n+1 ascending character positions followed by n items of one
// fixed size, item i belonging to positions [i, i+1).
#pragma once

#include <cstdint>

#include "byte_view.h"

namespace doc {

class Plc {
 public:
  Plc() = default;
  // An empty or too short table has no items.
  Plc(const ByteView& bytes, std::size_t item_size)
      : bytes_(bytes),
        item_size_(item_size),
        count_(bytes.size() < 4 ? 0 : (bytes.size() - 4) / (4 + item_size)) {}

  std::size_t size() const { return count_; }
  // Positions 0 to size().
  std::uint32_t Position(std::size_t i) const { return bytes_.U32(4 * i); }
  ByteView Item(std::size_t i) const {
    return bytes_.Sub(4 * (count_ + 1) + item_size_ * i, item_size_);
  }

 private:
  ByteView bytes_;
  std::size_t item_size_ = 0;
  std::size_t count_ = 0;
};

}  // namespace doc
