// The scripts written without spaces between words: Chinese, Japanese,
// Thai, Lao, Khmer, Myanmar and Tibetan, with the CJK punctuation and
// full-width forms set among them. A line break between two of their
// characters stands for no space. Korean writes spaces between words.
#pragma once

namespace doc {

bool WrittenWithoutSpaces(char32_t c);

}  // namespace doc
