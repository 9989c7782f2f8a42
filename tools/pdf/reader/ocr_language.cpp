/*
 * Maps among language tags, Tesseract language names and English names through kLanguages, and
 * maps detected scripts to a language through kScriptLanguages. Tag lookups ignore case and fall
 * back to shorter subtag prefixes, while Tesseract-name lookups are exact. GuessTextLanguage runs
 * libexttextcat over the text and turns each candidate profile name into a tag. It maps that tag
 * through the same table and keeps the first result among the caller's candidates. The classifier
 * is built once, on first use, and one mutex serialises its calls.
 */
#include "ocr_language.h"

#include <textcat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace pdf {

namespace {

// One row of kLanguages. Several tags may share a Tesseract name, as "he" and "iw" share "heb".
struct Language {
  std::string_view tag, tesseract, name;
};

// Tesseract's languages with a tag; the first row of a tag is its default.
constexpr Language kLanguages[] = {
    {"en", "eng", "English"},
    {"fr", "fra", "French"},
    {"de", "deu", "German"},
    {"es", "spa", "Spanish"},
    {"it", "ita", "Italian"},
    {"pt", "por", "Portuguese"},
    {"nl", "nld", "Dutch"},
    {"ar", "ara", "Arabic"},
    {"he", "heb", "Hebrew"},
    {"iw", "heb", "Hebrew"},
    {"ru", "rus", "Russian"},
    {"zh", "chi_sim", "Chinese"},
    {"zh-Hans", "chi_sim", "Chinese"},
    {"zh-CN", "chi_sim", "Chinese"},
    {"zh-Hant", "chi_tra", "Chinese"},
    {"zh-TW", "chi_tra", "Chinese"},
    {"zh-HK", "chi_tra", "Chinese"},
    {"ja", "jpn", "Japanese"},
    {"ko", "kor", "Korean"},
    {"pl", "pol", "Polish"},
    {"cs", "ces", "Czech"},
    {"sk", "slk", "Slovak"},
    {"sl", "slv", "Slovenian"},
    {"hr", "hrv", "Croatian"},
    {"sr", "srp", "Serbian"},
    {"bg", "bul", "Bulgarian"},
    {"uk", "ukr", "Ukrainian"},
    {"el", "ell", "Greek"},
    {"tr", "tur", "Turkish"},
    {"hu", "hun", "Hungarian"},
    {"ro", "ron", "Romanian"},
    {"sv", "swe", "Swedish"},
    {"da", "dan", "Danish"},
    {"no", "nor", "Norwegian"},
    {"nb", "nor", "Norwegian"},
    {"fi", "fin", "Finnish"},
    {"et", "est", "Estonian"},
    {"lv", "lav", "Latvian"},
    {"lt", "lit", "Lithuanian"},
    {"ca", "cat", "Catalan"},
    {"eu", "eus", "Basque"},
    {"gl", "glg", "Galician"},
    {"ga", "gle", "Irish"},
    {"cy", "cym", "Welsh"},
    {"is", "isl", "Icelandic"},
    {"la", "lat", "Latin"},
    {"fa", "fas", "Persian"},
    {"ur", "urd", "Urdu"},
    {"hi", "hin", "Hindi"},
    {"bn", "ben", "Bengali"},
    {"ta", "tam", "Tamil"},
    {"th", "tha", "Thai"},
    {"vi", "vie", "Vietnamese"},
    {"id", "ind", "Indonesian"},
    {"ms", "msa", "Malay"},
    {"hy", "hye", "Armenian"},
    {"ka", "kat", "Georgian"},
    {"af", "afr", "Afrikaans"},
};

// Scripts that name their language, as Tesseract's detection calls them.
constexpr std::pair<std::string_view, std::string_view> kScriptLanguages[] = {
    {"Arabic", "ara"},   {"Hebrew", "heb"},     {"Han", "chi_sim"}, {"Japanese", "jpn"},
    {"Katakana", "jpn"}, {"Hiragana", "jpn"},   {"Hangul", "kor"},  {"Korean", "kor"},
    {"Greek", "ell"},    {"Devanagari", "hin"}, {"Thai", "tha"},    {"Armenian", "hye"},
    {"Georgian", "kat"}, {"Bengali", "ben"},    {"Tamil", "tam"},
};

// ASCII case-insensitive, so "zh-hant" matches "zh-Hant"; strings of different lengths never
// match.
bool SameTag(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const Language* ByTag(std::string_view tag) {
  for (const Language& l : kLanguages) {
    if (SameTag(l.tag, tag)) return &l;
  }
  return nullptr;
}

// Exact comparison. For a name several rows share, such as "heb" or "chi_tra", the first listed
// row wins, so TagOfTesseractLanguage("heb") gives "he".
const Language* ByTesseract(std::string_view language) {
  for (const Language& l : kLanguages) {
    if (l.tesseract == language) return &l;
  }
  return nullptr;
}

// libexttextcat's classifier over its installed language profiles, made once.
class Classifier {
 public:
  // A function-local static: built on the first call, with concurrent first calls seeing one
  // instance.
  static Classifier& Instance() {
    static Classifier classifier;
    return classifier;
  }

  // The tags of the most likely languages, best first.
  std::vector<std::string> Classify(std::string_view text) {
    std::vector<std::string> out;
    // The lock covers both classification and the reading of candidates_, because every call
    // writes its results into that one buffer.
    std::lock_guard<std::mutex> hold(lock_);
    // When the profiles could not be loaded the list is empty, and GuessTextLanguage then returns
    // empty.
    if (!handle_ || !candidates_) return out;
    int n = textcat_ClassifyFull(handle_, text.data(), text.size(), candidates_);
    for (int i = 0; i < n; ++i) {
      // Profile names are "fr--utf8", "zh-CN-utf8": language, country, encoding.
      std::string_view name = candidates_[i].name;
      // "fr--utf8" has its second '-' right after the first, so its tag stays "fr". "zh-CN-utf8"
      // has the two hyphens at 2 and 5, so it gains "-CN".
      size_t country = name.find('-');
      std::string tag(name.substr(0, country));
      // For a name with no '-', country + 1 wraps to 0 and no second '-' is found, so the whole
      // name is kept as the tag.
      size_t encoding = name.find('-', country + 1);
      if (country != std::string_view::npos && encoding != std::string_view::npos &&
          encoding > country + 1) {
        tag += "-" + std::string(name.substr(country + 1, encoding - country - 1));
      }
      out.push_back(std::move(tag));
    }
    return out;
  }

 private:
  // A null handle leaves candidates_ null too, and Classify then returns nothing.
  Classifier()
      : handle_(special_textcat_Init(TEXTCAT_DATA "/fpdb.conf", TEXTCAT_DATA "/")),
        candidates_(handle_ ? textcat_GetClassifyFullOutput(handle_) : nullptr) {}
  ~Classifier() {
    if (candidates_) textcat_ReleaseClassifyFullOutput(handle_, candidates_);
    if (handle_) textcat_Done(handle_);
  }

  std::mutex lock_;
  void* handle_;
  candidate_t* candidates_;
};

}  // namespace

// Underscores become hyphens, so "pt_BR" reads like "pt-BR". Subtags are dropped from the end
// until a row matches: "pt-BR" fails, then "pt" gives "por". A tag whose last prefix fails gives
// empty.
std::string TesseractLanguageOf(std::string_view tag) {
  std::string t(tag);
  std::replace(t.begin(), t.end(), '_', '-');
  // The longest known prefix of subtags: "zh-Hant-HK" is "zh-Hant".
  for (;;) {
    if (const Language* l = ByTag(t)) return std::string(l->tesseract);
    size_t last = t.rfind('-');
    if (last == std::string::npos) return {};
    t.erase(last);
  }
}

std::string TagOfTesseractLanguage(std::string_view language) {
  const Language* l = ByTesseract(language);
  return l ? std::string(l->tag) : std::string();
}

// An unknown name is returned as it stands, so messages still show it.
std::string LanguageName(std::string_view language) {
  const Language* l = ByTesseract(language);
  return l ? std::string(l->name) : std::string(language);
}

// Exact, case-sensitive match on the detector's names; "Latin" gives empty.
std::string TesseractLanguageOfScript(std::string_view script) {
  for (auto [name, language] : kScriptLanguages) {
    if (name == script) return std::string(language);
  }
  return {};
}

// Classifier order is kept. With candidates {"eng", "deu"} and tags "fr", "de", "en" in that
// order, "fr" maps outside the candidates, so the result is "deu".
std::string GuessTextLanguage(std::string_view text, const std::vector<std::string>& candidates) {
  for (const std::string& tag : Classifier::Instance().Classify(text)) {
    std::string language = TesseractLanguageOf(tag);
    if (std::find(candidates.begin(), candidates.end(), language) != candidates.end())
      return language;
  }
  return {};
}

}  // namespace pdf
