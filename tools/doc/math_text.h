// Equations as text: the linear form that plain text, Markdown and alt text
// carry, and the character classes that tell identifiers from numbers and
// operators.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "math.h"

namespace doc {

// The equation in the linear format Office uses for typing math (Unicode
// Technical Note 28), kept readable: "x=(-b±√(b^2-4ac))/(2a)",
// "∑_(i=1)^n x_i", "√(3&x)" for a cube root, "■(a&b@c&d)" for a matrix.
std::string LinearText(const std::vector<MathNode>& nodes);

enum class MathCharClass { kLetter, kDigit, kSpace, kOther };
// Letters of the scripts equations use (Latin, Greek, Cyrillic, Hebrew,
// letterlike and mathematical alphanumeric symbols), ASCII digits, spaces,
// and everything else (operators, punctuation, symbols).
MathCharClass ClassOf(char32_t c);

// True for the names a word processor sets upright as one word when they
// are typed in an equation ("sin", "log", "lim", "max", ...).
bool IsFunctionName(std::string_view word);

// An accent's spacing form (U+0302 gives "^", U+20D7 gives "→"), which math
// renderers draw over a base, and its combining form, which follows a
// character in text. Other characters come back as they are.
char32_t SpacingAccent(char32_t accent);
char32_t CombiningAccent(char32_t accent);

}  // namespace doc
