// Which way text runs: the bidirectional classes of its letters (ICU's
// character data), and the direction most of a text's letters take.
#pragma once

#include <cstddef>
#include <string_view>

#include "model.h"

namespace doc {

// A letter of a right-to-left script (Arabic, Hebrew, Syriac, Thaana, N'Ko,
// ...): bidirectional class R or AL.
bool IsRightToLeftLetter(char32_t c);
// A letter that runs left to right: bidirectional class L.
bool IsLeftToRightLetter(char32_t c);

// The strong letters of a text, by direction.
struct LetterCount {
  std::size_t right_to_left = 0;
  std::size_t left_to_right = 0;
  void Add(std::string_view utf8);
  // kRightToLeft when right-to-left letters are the majority, kLeftToRight
  // when the others are, kAuto when there are none.
  Direction Main() const;
};

// The direction most of the text's letters take (LetterCount::Main).
Direction MainDirection(std::string_view utf8);

// The direction of a block's text: its own when it states one, else that of
// most of the letters in it (nested blocks included).
Direction DirectionOf(const Block& block);

// The direction most of the letters of the blocks (nested ones included) take.
Direction MainDirectionOf(const Blocks& blocks);

}  // namespace doc
