/*
 * Translates RTF control words into changes of the character and paragraph formats a reader
 * carries. Each Apply function returns whether it consumed the word, so a caller can try them in
 * turn and treat a false result as a word for something else.
 */
#include "rtf_formatting.h"

#include <algorithm>

namespace doc {
namespace {

// A toggle word: on without a parameter or with any but 0.
bool On(const RtfToken& word) {
  // \b is on, \b0 is off, and \b1 or any other non-zero parameter is on.
  return !word.has_parameter || word.parameter != 0;
}

// The many underline styles (\uld, \uldb, \ulwave, ...) all underline;
// \ulnone and \ul0 end it, \ulc (its colour) changes nothing.
bool ApplyUnderline(const RtfToken& word, RtfCharacterFormat& format) {
  std::string_view name = word.name;
  // Any word not starting with "ul" is not an underline word, so ApplyCharacterWord then returns
  // false.
  if (name.substr(0, 2) != "ul") return false;
  if (name == "ulc") return true;
  format.underline = name != "ulnone" && On(word);
  return true;
}

}  // namespace

bool ApplyCharacterWord(const RtfToken& word, int default_font, RtfCharacterFormat& format) {
  std::string_view name = word.name;
  if (name == "plain") {
    // \plain resets every character property to its default, except the font, which becomes
    // default_font.
    format = RtfCharacterFormat{};
    format.font = default_font;
  } else if (name == "b") {
    format.bold = On(word);
  } else if (name == "i") {
    format.italic = On(word);
  } else if (name == "strike" || name == "striked") {
    format.strike = On(word);
  } else if (name == "scaps") {
    format.small_caps = On(word);
  } else if (name == "v") {
    format.hidden = On(word);
  } else if (name == "deleted") {
    format.deleted = On(word);
  } else if (name == "super") {
    format.vertical = 1;
  } else if (name == "sub") {
    format.vertical = -1;
  } else if (name == "nosupersub") {
    format.vertical = 0;
  } else if (name == "up" || name == "dn") {
    // Some writers set scripts as raised or lowered text.
    int shift = word.has_parameter ? word.parameter : 6;
    format.vertical = shift == 0 ? 0 : (name == "up" ? 1 : -1);
  } else if (name == "f") {
    format.font = word.parameter;
  } else if (name == "lang") {
    format.language = word.parameter;
  } else if (name == "cs") {
    format.character_style = word.parameter;
  } else {
    // Anything else is tried as an underline word, which returns false when it is not one.
    return ApplyUnderline(word, format);
  }
  return true;
}

bool ApplyParagraphWord(const RtfToken& word, RtfParagraphFormat& format) {
  std::string_view name = word.name;
  if (name == "pard") {
    // \pard resets the whole paragraph format, including table membership and list.
    format = RtfParagraphFormat{};
  } else if (name == "s") {
    format.style = word.parameter;
  } else if (name == "outlinelevel") {
    format.outline_level = word.parameter;
  } else if (name == "ls") {
    format.list = word.parameter;
  } else if (name == "ilvl") {
    // Kept within 0 to 8: \ilvl12 gives 8, a negative level gives 0.
    format.list_level = std::clamp(word.parameter, 0, 8);
  } else if (name == "intbl") {
    format.in_table = On(word);
  } else if (name == "itap") {
    // \itap0 leaves the table, with depth reset to 1; \itap2 gives in_table with depth 2; a
    // negative value acts as 0.
    format.table_depth = std::max(0, word.parameter);
    format.in_table = format.table_depth > 0;
    format.table_depth = std::max(1, format.table_depth);
  } else {
    return false;
  }
  return true;
}

}  // namespace doc
