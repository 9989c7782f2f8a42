// Numbers written the way list labels and page labels write them: Roman
// numerals and letter sequences. Both are bounded, so that a number a file
// asks for (a start value of a billion) costs no more than its digits.
#pragma once

#include <string>

namespace doc {

// "iv", "MCMXCIV": from 1 to 3999, the numbers Roman numerals write
// without overlines; empty for any other number.
std::string RomanNumeral(long long number, bool upper);

// "a" ... "z", "aa" ... "zz", "aaa" ...: the letter repeated once for every
// time round the alphabet, up to kMaxLetterRepeats letters; empty beyond.
inline constexpr int kMaxLetterRepeats = 30;
std::string LetterNumeral(long long number, bool upper);

}  // namespace doc
