// Guesses the language of text. The script decides where it serves one
// language (kana: Japanese, Hangul: Korean, Thai, Greek, ...); where it
// serves several (Latin, Arabic, Cyrillic, Devanagari, Han), character
// n-gram statistics do (libexttextcat's fingerprints, the Cavnar-Trenkle
// method), among that script's languages only. A text needs enough letters
// for the statistics to say anything: a heading of two words says nothing,
// and a paragraph of lorem ipsum is Latin, not French.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model.h"

namespace doc {

// The languages the text may be in, most likely first, as BCP 47 tags
// ("ar", "fa", "zh-Hans", "ja"); empty when the text is too short or like
// no language clearly. Text too short for the statistics in a script of few
// languages gives that script's first ("ar" for a short Arabic heading).
std::vector<std::string> GuessLanguages(std::string_view text);

// The language most of the blocks' text is in; "en" when nothing can be
// said.
std::string GuessLanguage(const Blocks& blocks);

// Whether two languages are written in one script as far as guessing goes
// (Latin and the scripts it does not know count as one).
bool WrittenInSameScript(std::string_view a, std::string_view b);

// The primary language subtag, lower case ("pt-BR": "pt").
std::string PrimaryLanguage(std::string_view tag);

}  // namespace doc
