// Which recognition language a document is read in, and how languages are
// named: documents carry BCP 47 tags ("fr", "pt-BR"), Tesseract names its
// data by ISO 639-2 codes ("fra", "por", "chi_sim").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// Tesseract's name for the language of a tag, or empty when it has none.
std::string TesseractLanguageOf(std::string_view tag);

// The tag of a Tesseract language ("fra" -> "fr"), or empty.
std::string TagOfTesseractLanguage(std::string_view language);

// The English name of a Tesseract language, for messages ("French").
std::string LanguageName(std::string_view language);

// The language a script found by orientation and script detection is
// written in, when the script tells ("Hangul" -> "kor"); empty for the
// scripts of many languages (Latin, Cyrillic).
std::string TesseractLanguageOfScript(std::string_view script);

// The language of a text by the n-grams of its words, among `candidates`
// (Tesseract names): empty when the text is too short to tell or is in none
// of them.
std::string GuessTextLanguage(std::string_view text, const std::vector<std::string>& candidates);

}  // namespace pdf
