/*
 * Builds CSS font-family rules for the scripts of a book's languages. StackFor matches each BCP 47
 * tag against kStacks, taking the longest entry that is a prefix of the tag at a subtag boundary.
 * ScriptStylesheet groups tags by the stack they matched and writes one :lang() rule per stack in
 * table order. It then appends an optional right-to-left margin rule. Tags that match no entry get
 * no rule.
 */
#include "script_fonts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

namespace doc {
namespace {

// language is a lowercase prefix compared with the lowercased tag; families is copied into the CSS
// as it stands.
struct FontStack {
  const char* language;  // a primary tag, or a tag with its script or region
  const char* families;
};

// Free fonts that Debian and most reading systems carry first, then those
// of the common desktop systems.
constexpr FontStack kStacks[] = {
    {"ar",
     "\"Noto Naskh Arabic\", \"Amiri\", \"Scheherazade New\", \"Traditional Arabic\", "
     "\"Geeza Pro\", serif"},
    {"fa", "\"Noto Naskh Arabic\", \"Vazirmatn\", \"Amiri\", \"B Nazanin\", \"Geeza Pro\", serif"},
    {"ur", "\"Noto Nastaliq Urdu\", \"Jameel Noori Nastaleeq\", \"Noto Naskh Arabic\", serif"},
    {"ps", "\"Noto Naskh Arabic\", \"Amiri\", serif"},
    {"ckb", "\"Noto Naskh Arabic\", \"Amiri\", serif"},
    {"sd", "\"Noto Naskh Arabic\", \"Amiri\", serif"},
    {"ug", "\"Noto Naskh Arabic\", \"Amiri\", serif"},
    {"he", "\"Noto Serif Hebrew\", \"David CLM\", \"Frank Ruehl CLM\", \"David\", serif"},
    {"yi", "\"Noto Serif Hebrew\", \"David CLM\", \"David\", serif"},
    {"syr", "\"Noto Sans Syriac\", \"Estrangelo Edessa\", serif"},
    {"dv", "\"Noto Sans Thaana\", \"MV Boli\", sans-serif"},
    {"zh", "\"Noto Serif CJK SC\", \"Source Han Serif SC\", \"Songti SC\", \"SimSun\", serif"},
    {"zh-hant",
     "\"Noto Serif CJK TC\", \"Source Han Serif TC\", \"Songti TC\", \"PMingLiU\", serif"},
    {"zh-tw", "\"Noto Serif CJK TC\", \"Source Han Serif TC\", \"Songti TC\", \"PMingLiU\", serif"},
    {"zh-hk",
     "\"Noto Serif CJK HK\", \"Noto Serif CJK TC\", \"Source Han Serif TC\", \"PMingLiU\", serif"},
    {"ja",
     "\"Noto Serif CJK JP\", \"Source Han Serif JP\", \"Hiragino Mincho ProN\", \"Yu Mincho\", "
     "\"MS Mincho\", serif"},
    {"ko", "\"Noto Serif CJK KR\", \"Source Han Serif K\", \"AppleMyungjo\", \"Batang\", serif"},
    {"th", "\"Noto Serif Thai\", \"Noto Sans Thai\", \"Tahoma\", serif"},
    {"lo", "\"Noto Serif Lao\", \"Noto Sans Lao\", \"Phetsarath OT\", serif"},
    {"km", "\"Noto Serif Khmer\", \"Noto Sans Khmer\", \"Khmer OS\", serif"},
    {"my", "\"Noto Serif Myanmar\", \"Noto Sans Myanmar\", \"Padauk\", serif"},
    {"hi", "\"Noto Serif Devanagari\", \"Noto Sans Devanagari\", \"Mangal\", serif"},
    {"mr", "\"Noto Serif Devanagari\", \"Noto Sans Devanagari\", \"Mangal\", serif"},
    {"ne", "\"Noto Serif Devanagari\", \"Noto Sans Devanagari\", \"Mangal\", serif"},
    {"bn", "\"Noto Serif Bengali\", \"Noto Sans Bengali\", \"Vrinda\", serif"},
    {"ta", "\"Noto Serif Tamil\", \"Noto Sans Tamil\", \"Latha\", serif"},
    {"am", "\"Noto Serif Ethiopic\", \"Noto Sans Ethiopic\", \"Nyala\", serif"},
    {"ka", "\"Noto Serif Georgian\", \"Noto Sans Georgian\", \"Sylfaen\", serif"},
    {"hy", "\"Noto Serif Armenian\", \"Noto Sans Armenian\", \"Sylfaen\", serif"},
};

// Entries in kStacks are lowercase, so lowercasing the tag makes matching ignore the tag's case.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The stack of the longest entry that is the tag or a prefix of it at a
// subtag boundary ("zh-Hant-TW": zh-hant); null when the reader's font
// serves, or the tag is no plain language tag.
const FontStack* StackFor(const std::string& tag) {
  // Only letters, digits and hyphens pass. An empty tag, or one with spaces or punctuation, gets
  // no rule, so nothing else can reach the selector.
  bool plain = !tag.empty() && std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-';
  });
  if (!plain) return nullptr;
  std::string lower = Lower(tag);
  const FontStack* found = nullptr;
  std::size_t longest = 0;
  for (const FontStack& stack : kStacks) {
    std::string_view entry = stack.language;
    // The entry must begin the tag and end at its end or before a hyphen. For example, "zh-TW"
    // matches both zh and zh-tw, and the longer zh-tw wins; "zhx" matches nothing.
    bool matches =
        lower.rfind(entry, 0) == 0 && (lower.size() == entry.size() || lower[entry.size()] == '-');
    if (matches && entry.size() > longest) {
      found = &stack;
      longest = entry.size();
    }
  }
  return found;
}

}  // namespace

std::string ScriptStylesheet(const std::set<std::string>& languages, bool right_to_left) {
  // One rule per stack, naming every tag the book uses for it.
  std::map<const FontStack*, std::set<std::string>> tags;
  // Each set keeps tags unique and in sorted order, with their original case, so {"ar", "ar-EG"}
  // gives ":lang(ar), :lang(ar-EG)".
  for (const std::string& language : languages) {
    if (const FontStack* stack = StackFor(language)) tags[stack].insert(language);
  }
  std::string css;
  // Walking kStacks rather than the map fixes the rule order to the table's order for any input.
  for (const FontStack& stack : kStacks) {
    auto it = tags.find(&stack);
    if (it == tags.end()) continue;
    std::string selectors;
    for (const std::string& tag : it->second) {
      if (!selectors.empty()) selectors += ", ";
      selectors += ":lang(" + tag + ")";
    }
    css += selectors + " { font-family: " + stack.families + "; }\n";
  }
  // Moves the description indent to the right side. It is added even when no font rule is.
  if (right_to_left) css += "[dir=\"rtl\"] dd { margin: 0 1.5em 0.4em 0; }\n";
  return css;
}

}  // namespace doc
