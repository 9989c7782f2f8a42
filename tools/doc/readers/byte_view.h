// Little-endian values read from a buffer of a binary file, every read
// checked: a read past the end throws DamagedData instead of reading on.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace doc {

// Thrown by the binary readers for a structure that cannot be what the file
// says it is; the message is the cause, in a few words, for a one-line error.
struct DamagedData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ByteView {
 public:
  ByteView() = default;
  // `what` names the buffer in errors ("the WordDocument stream").
  explicit ByteView(std::string_view bytes, const char* what = "the data")
      : bytes_(bytes), what_(what) {}

  std::size_t size() const { return bytes_.size(); }
  std::string_view bytes() const { return bytes_; }
  bool Covers(std::uint64_t offset, std::uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }

  std::uint8_t U8(std::uint64_t offset) const {
    Need(offset, 1);
    return static_cast<std::uint8_t>(bytes_[offset]);
  }
  std::uint16_t U16(std::uint64_t offset) const {
    Need(offset, 2);
    return static_cast<std::uint16_t>(Byte(offset) | Byte(offset + 1) << 8);
  }
  std::uint32_t U32(std::uint64_t offset) const {
    Need(offset, 4);
    return Byte(offset) | Byte(offset + 1) << 8 | Byte(offset + 2) << 16 |
           static_cast<std::uint32_t>(Byte(offset + 3)) << 24;
  }
  std::uint64_t U64(std::uint64_t offset) const {
    return U32(offset) | static_cast<std::uint64_t>(U32(offset + 4)) << 32;
  }
  std::int16_t I16(std::uint64_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

  // The count bytes from offset, as a view of the same buffer.
  ByteView Sub(std::uint64_t offset, std::uint64_t count) const {
    Need(offset, count);
    return ByteView(bytes_.substr(offset, count), what_);
  }

 private:
  std::uint32_t Byte(std::uint64_t offset) const {
    return static_cast<std::uint8_t>(bytes_[offset]);
  }
  void Need(std::uint64_t offset, std::uint64_t count) const {
    if (!Covers(offset, count)) throw DamagedData(std::string(what_) + " ends too early");
  }

  std::string_view bytes_;
  const char* what_ = "the data";
};

}  // namespace doc
