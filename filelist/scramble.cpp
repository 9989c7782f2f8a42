/*
 * Scrambles text by adding the code of the key letter at each place, with the key walked
 * cyclically, and wraps the sum back into 1..255. Unscrambling subtracts the same code and wraps
 * the difference the other way. The key must not be empty, because its position advances modulo
 * its size.
 */
#include "filelist/scramble.h"

#include "common/text.h"
#include "platform/system.h"

namespace qv {

namespace {

constexpr int kHighestCode = 255;
constexpr char32_t kUnrepresentable = U'?';

// Shifts every code by the key letter at its place; the shift keeps it in 1..255.
template <typename Codes, typename Shift>
Codes ShiftCodes(const Codes& input, const std::string& key, EventPump& events, Shift shift) {
  Codes output;
  output.reserve(input.size());
  size_t keyPosition = 0;
  for (const auto code : input) {
    // The key letter is read as unsigned char, so letters above 127 give shifts of 128..255 rather
    // than negative ones.
    const int keyCode = static_cast<unsigned char>(key[keyPosition]);
    keyPosition = (keyPosition + 1) % key.size();
    output.push_back(
        static_cast<typename Codes::value_type>(shift(static_cast<int>(code), keyCode)));
    events.processPendingEvents();
  }
  return output;
}

}  // namespace

std::string ScrambleText(const std::string& text, const std::string& key, EventPump& events) {
  std::u32string bytes;
  for (const unsigned char byte : text) bytes.push_back(byte);
  return FromCodePoints(ShiftCodes(bytes, key, events, [](int c, int k) {
    const int v = c + k;
    // For byte 200 and key letter 'r' (114) the sum is 314, which exceeds 255, so 59 is stored.
    return v > kHighestCode ? v - kHighestCode : v;
  }));
}

std::string UnscrambleText(const std::string& scrambled, const std::string& key,
                           EventPump& events) {
  std::u32string codes = ToCodePoints(scrambled);
  for (char32_t& code : codes)
    if (code > kHighestCode) code = kUnrepresentable;
  const std::u32string bytes = ShiftCodes(codes, key, events, [](int c, int k) {
    const int v = c - k;
    // This reverses the example: 59 - 114 = -55 is below 1, so adding 255 gives back 200.
    return v < 1 ? v + kHighestCode : v;
  });
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace qv
