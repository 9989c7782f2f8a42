#include "language_guess.h"

#include <libexttextcat/textcat.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "model_text.h"
#include "xml_text.h"

namespace doc {
namespace {

// Debian's libexttextcat-data.
constexpr char kFingerprints[] = "/usr/share/libexttextcat/";
// Letters below which the statistics say nothing (a heading, a label).
constexpr std::size_t kMinLetters = 30;
// Han text without kana this short may be a Japanese heading.
constexpr std::size_t kMinHanLetters = 16;
// The statistics need no more than the start of a long text.
constexpr std::size_t kSampleBytes = 2000;

struct ScriptLanguages {
  UScriptCode script;
  std::vector<std::string> languages;  // the first when the statistics cannot tell
};

// Scripts that serve few languages; the statistics choose among them.
const std::vector<ScriptLanguages>& KnownScripts() {
  static const std::vector<ScriptLanguages> scripts = {
      {USCRIPT_ARABIC, {"ar", "fa", "ur", "ps", "sd", "ug", "ckb", "ku"}},
      {USCRIPT_HEBREW, {"he", "yi"}},
      {USCRIPT_CYRILLIC, {"ru", "uk", "bg", "sr", "mk", "be", "kk", "ky", "mn", "tg", "tt"}},
      {USCRIPT_DEVANAGARI, {"hi", "mr", "ne", "sa"}},
      {USCRIPT_HAN, {"zh-Hans", "zh-Hant"}},
      {USCRIPT_HIRAGANA, {"ja"}},
      {USCRIPT_KATAKANA, {"ja"}},
      {USCRIPT_HANGUL, {"ko"}},
      {USCRIPT_THAI, {"th"}},
      {USCRIPT_LAO, {"lo"}},
      {USCRIPT_KHMER, {"km"}},
      {USCRIPT_MYANMAR, {"my"}},
      {USCRIPT_TIBETAN, {"bo"}},
      {USCRIPT_GREEK, {"el"}},
      {USCRIPT_GEORGIAN, {"ka"}},
      {USCRIPT_ARMENIAN, {"hy"}},
      {USCRIPT_ETHIOPIC, {"am", "ti"}},
      {USCRIPT_BENGALI, {"bn", "as"}},
      {USCRIPT_TAMIL, {"ta"}},
      {USCRIPT_TELUGU, {"te"}},
      {USCRIPT_KANNADA, {"kn"}},
      {USCRIPT_MALAYALAM, {"ml"}},
      {USCRIPT_GUJARATI, {"gu"}},
      {USCRIPT_GURMUKHI, {"pa"}},
      {USCRIPT_ORIYA, {"or"}},
      {USCRIPT_SINHALA, {"si"}},
      {USCRIPT_SYRIAC, {"syr"}},
      {USCRIPT_THAANA, {"dv"}},
  };
  return scripts;
}

const ScriptLanguages* Known(UScriptCode script) {
  for (const ScriptLanguages& s : KnownScripts()) {
    if (s.script == script) return &s;
  }
  return nullptr;
}

// A textcat category ("fa--utf8", "zh-CN-utf8") as a language tag.
std::string TagOf(std::string category) {
  if (category.size() > 5 && category.compare(category.size() - 5, 5, "-utf8") == 0)
    category.resize(category.size() - 5);
  while (!category.empty() && category.back() == '-') category.pop_back();
  if (category == "zh-CN") return "zh-Hans";
  if (category == "zh-TW") return "zh-Hant";
  return category;
}

struct TextcatCloser {
  void operator()(void* handle) const { textcat_Done(handle); }
};

// The candidates of the n-gram statistics for a text, best first; empty
// when the fingerprints are missing or the text is like nothing.
std::vector<std::string> Classify(std::string_view text) {
  static std::mutex lock;
  static std::unique_ptr<void, TextcatCloser> handle(
      special_textcat_Init((std::string(kFingerprints) + "fpdb.conf").c_str(), kFingerprints));
  std::lock_guard<std::mutex> hold(lock);
  if (!handle) return {};
  std::string sample(text.substr(0, kSampleBytes));
  // Cut at a character's start.
  while (!sample.empty() && (static_cast<unsigned char>(sample.back()) & 0xC0) == 0x80)
    sample.pop_back();
  if (!sample.empty() && static_cast<unsigned char>(sample.back()) >= 0xC0) sample.pop_back();
  std::string_view answer = textcat_Classify(handle.get(), sample.data(), sample.size());
  std::vector<std::string> out;
  for (std::size_t open = answer.find('['); open != std::string_view::npos;
       open = answer.find('[', open + 1)) {
    std::size_t close = answer.find(']', open);
    if (close == std::string_view::npos) break;
    out.push_back(TagOf(std::string(answer.substr(open + 1, close - open - 1))));
  }
  return out;
}

// The known script a language is written in; null for Latin and the rest.
const ScriptLanguages* ScriptOf(std::string_view tag) {
  for (const ScriptLanguages& s : KnownScripts()) {
    for (const std::string& language : s.languages) {
      if (PrimaryLanguage(language) == PrimaryLanguage(tag)) return &s;
    }
  }
  return nullptr;
}

// Scots' fingerprint takes plain English for its own; a book in Scots is
// rarer than a short English paragraph.
bool Unlikely(const std::string& tag) {
  return tag == "sco";
}

}  // namespace

bool WrittenInSameScript(std::string_view a, std::string_view b) {
  return ScriptOf(a) == ScriptOf(b);
}

std::string PrimaryLanguage(std::string_view tag) {
  std::string primary(tag.substr(0, tag.find_first_of("-_")));
  std::transform(primary.begin(), primary.end(), primary.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return primary;
}

std::vector<std::string> GuessLanguages(std::string_view text) {
  std::map<UScriptCode, std::size_t> letters;
  std::size_t total = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = NextCodePoint(text, pos);
    if (!u_isalpha(static_cast<UChar32>(c))) continue;
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED) continue;
    ++letters[script];
    ++total;
  }
  if (total == 0) return {};
  std::size_t kana = letters[USCRIPT_HIRAGANA] + letters[USCRIPT_KATAKANA];
  if (kana > 0 && kana + letters[USCRIPT_HAN] >= total / 2) return {"ja"};
  auto main = std::max_element(letters.begin(), letters.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  UScriptCode script = main->first;
  const ScriptLanguages* known = Known(script);
  if (known && known->languages.size() == 1) return known->languages;
  // Where the statistics cannot tell, a script of few languages stands for
  // its first; Han may be Chinese or a Japanese heading, Cyrillic and
  // Devanagari serve too many.
  std::vector<std::string> by_script;
  if (known && script != USCRIPT_HAN && script != USCRIPT_CYRILLIC && script != USCRIPT_DEVANAGARI)
    by_script.push_back(known->languages.front());
  std::size_t needed = script == USCRIPT_HAN ? kMinHanLetters : kMinLetters;
  if (main->second < needed) return by_script;
  std::vector<std::string> out;
  for (const std::string& tag : Classify(text)) {
    bool fits = known ? std::find(known->languages.begin(), known->languages.end(), tag) !=
                            known->languages.end()
                      : script == USCRIPT_LATIN && !ScriptOf(tag) && !Unlikely(tag);
    if (fits) out.push_back(tag);
  }
  if (out.empty() && script == USCRIPT_HAN) return known->languages;
  return out.empty() ? by_script : out;
}

std::string GuessLanguage(const Blocks& blocks) {
  std::string text;
  constexpr std::size_t kEnough = 20000;
  VisitBlocks(blocks, [&](const Block& b) {
    if (text.size() < kEnough) text += OwnText(b) + " ";
  });
  std::vector<std::string> guesses = GuessLanguages(text);
  return guesses.empty() ? "en" : guesses.front();
}

}  // namespace doc
