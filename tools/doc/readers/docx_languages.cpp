/*
 * Works out which of a run's marked languages its text is in, and counts characters per language
 * for a paragraph. Layers of run properties are read with FromProperties and stacked with
 * Overlaid, where a later layer wins only where it names something. For picks a language from the
 * run's letters, and LanguageTally::AddRun files the run's code point count under it so that Main
 * can name the largest.
 */
#include "docx_languages.h"

#include <unicode/uscript.h>

#include "../text_direction.h"
#include "../xml_text.h"
#include "ooxml_xml.h"

namespace doc {
namespace {

bool IsEastAsian(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  return U_SUCCESS(status) &&
         (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
          script == USCRIPT_HANGUL || script == USCRIPT_BOPOMOFO);
}

// Keeps the lower layer's value when the upper one names no language, so an empty attribute never
// erases an inherited one.
void Take(std::string& into, const std::string& from) {
  if (!from.empty()) into = from;
}

}  // namespace

RunLanguages RunLanguages::FromProperties(pugi::xml_node p) {
  RunLanguages l;
  if (!p) return l;
  pugi::xml_node lang = p.child("w:lang");
  l.latin = lang.attribute("w:val").value();
  l.right_to_left = lang.attribute("w:bidi").value();
  l.east_asian = lang.attribute("w:eastAsia").value();
  if (pugi::xml_node rtl = p.child("w:rtl")) l.rtl_run = OnOff(rtl, true);
  return l;
}

RunLanguages RunLanguages::Overlaid(const RunLanguages& over) const {
  RunLanguages l = *this;
  Take(l.latin, over.latin);
  Take(l.right_to_left, over.right_to_left);
  Take(l.east_asian, over.east_asian);
  if (over.rtl_run) l.rtl_run = over.rtl_run;
  return l;
}

const std::string& RunLanguages::For(std::string_view text) const {
  bool rtl = rtl_run.value_or(false), cjk = false;
  // Stops at the first right-to-left letter or East Asian character, so the earliest one decides:
  // "abc 中" gives east_asian even if Hebrew follows. A run marked w:rtl skips the scan.
  for (std::size_t pos = 0; pos < text.size() && !rtl && !cjk;) {
    char32_t c = NextCodePoint(text, pos);
    rtl = IsRightToLeftLetter(c);
    cjk = IsEastAsian(c);
  }
  if (rtl) return right_to_left;
  return cjk ? east_asian : latin;
}

void LanguageTally::Add(const std::string& language, std::size_t characters) {
  if (!language.empty() && characters > 0) characters_[language] += characters;
}

std::string LanguageTally::Main() const {
  std::string best;
  std::size_t most = 0;
  for (const auto& [language, count] : characters_) {
    if (count > most) {
      most = count;
      best = language;
    }
  }
  return best;
}

void LanguageTally::AddRun(pugi::xml_node run, const RunLanguages& languages) {
  std::string text;
  for (pugi::xml_node t : run.children("w:t")) text += t.text().get();
  std::size_t length = 0;
  // Length in code points, not bytes: "中文" counts 2.
  for (std::size_t pos = 0; pos < text.size(); ++length) NextCodePoint(text, pos);
  Add(languages.For(text), length);
}

}  // namespace doc
