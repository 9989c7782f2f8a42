// Property modifiers (sprms), the way Word's binary format stores formatting:
// a list (grpprl) of 16-bit codes, each followed by an operand whose size the
// code tells.
#pragma once

#include <cstdint>

#include "byte_view.h"

namespace doc {

struct Sprm {
  std::uint16_t code = 0;
  ByteView operand;  // for variable-length operands, without their size field
};

// Calls visit(const Sprm&) for each sprm of the list in order. A sprm cut off
// by the end of the list ends it: Word skips what it cannot read.
template <typename Visit>
void ForEachSprm(const ByteView& grpprl, Visit&& visit);

// The sprm that a fast-saved piece's short modifier (Prm0) names by its index,
// or 0 for one the reader has no use for.
std::uint16_t SprmOfShortModifier(std::uint8_t index);

namespace sprm_detail {
// The operand of the sprm at `at` (its code read), or an empty view with
// `ok` false when it runs past the end.
ByteView Operand(const ByteView& grpprl, std::uint16_t code, std::size_t at, std::size_t& next,
                 bool& ok);
}  // namespace sprm_detail

template <typename Visit>
void ForEachSprm(const ByteView& grpprl, Visit&& visit) {
  std::size_t at = 0;
  while (at + 2 <= grpprl.size()) {
    Sprm sprm;
    sprm.code = grpprl.U16(at);
    bool ok = false;
    std::size_t next = 0;
    sprm.operand = sprm_detail::Operand(grpprl, sprm.code, at + 2, next, ok);
    if (!ok) return;
    visit(sprm);
    at = next;
  }
}

}  // namespace doc
