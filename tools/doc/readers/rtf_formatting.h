// The character and paragraph formatting an RTF reader carries from group
// to group, and the control words that change it.
#pragma once

#include <string_view>

#include "rtf_tokenizer.h"

namespace doc {

struct RtfCharacterFormat {
  bool bold = false, italic = false, underline = false, strike = false, small_caps = false;
  bool hidden = false;   // \v: text that is not shown
  bool deleted = false;  // \deleted: a tracked deletion
  int vertical = 0;      // 1 superscript, -1 subscript
  int font = -1;         // \fN
  int language = 0;      // \langN, a Windows language identifier; 0 when not said
  int character_style = -1;
};

struct RtfParagraphFormat {
  int style = 0;           // \sN
  int outline_level = -1;  // \outlinelevelN; -1 when the paragraph says nothing
  int list = 0;            // \lsN, 0 for none
  int list_level = 0;      // \ilvlN
  bool in_table = false;   // \intbl
  int table_depth = 1;     // \itapN of a paragraph in a table
};

// Applies a character formatting word (\b, \i0, \ul, \super, \fN, \plain,
// ...) and returns true, or returns false when the word is not one.
// default_font is what \plain sets \f to.
bool ApplyCharacterWord(const RtfToken& word, int default_font, RtfCharacterFormat& format);

// Applies a paragraph formatting word (\pard, \sN, \lsN, \intbl, ...) and
// returns true, or returns false when the word is not one.
bool ApplyParagraphWord(const RtfToken& word, RtfParagraphFormat& format);

}  // namespace doc
