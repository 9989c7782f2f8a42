/*
 * Counts the strong letters of a text by direction and takes the majority, for one string or for
 * blocks together with their nested blocks. Letters are classed by ICU's bidirectional data, so
 * digits, punctuation and spaces count for neither side.
 */
#include "text_direction.h"

#include <unicode/uchar.h>

#include "model_text.h"
#include "xml_text.h"

namespace doc {

bool IsRightToLeftLetter(char32_t c) {
  UCharDirection d = u_charDirection(static_cast<UChar32>(c));
  return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

bool IsLeftToRightLetter(char32_t c) {
  return u_charDirection(static_cast<UChar32>(c)) == U_LEFT_TO_RIGHT;
}

void LetterCount::Add(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    // NextCodePoint moves pos past the code point it reads.
    char32_t c = NextCodePoint(utf8, pos);
    if (IsRightToLeftLetter(c)) {
      ++right_to_left;
    } else if (IsLeftToRightLetter(c)) {
      ++left_to_right;
    }
  }
}

Direction LetterCount::Main() const {
  if (right_to_left == 0 && left_to_right == 0) return Direction::kAuto;
  // A tie goes left to right: 3 against 3 gives kLeftToRight.
  return right_to_left > left_to_right ? Direction::kRightToLeft : Direction::kLeftToRight;
}

Direction MainDirection(std::string_view utf8) {
  LetterCount count;
  count.Add(utf8);
  return count.Main();
}

Direction DirectionOf(const Block& block) {
  if (block.direction != Direction::kAuto) return block.direction;
  // Code reads left to right whatever its comments are written in.
  if (std::holds_alternative<CodeBlock>(block.content)) return Direction::kLeftToRight;
  // Only reached when the block states nothing: each visited block adds its own text to one shared
  // count.
  LetterCount count;
  VisitBlock(block, [&](const Block& b) { count.Add(OwnText(b)); });
  return count.Main();
}

Direction MainDirectionOf(const Blocks& blocks) {
  LetterCount count;
  VisitBlocks(blocks, [&](const Block& b) { count.Add(OwnText(b)); });
  return count.Main();
}

}  // namespace doc
