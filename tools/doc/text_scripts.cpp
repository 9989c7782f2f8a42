#include "text_scripts.h"

#include <unicode/uscript.h>

namespace doc {

bool WrittenWithoutSpaces(char32_t c) {
  // CJK symbols and punctuation, the Katakana middle dot and prolonged
  // sound mark, vertical and small forms, full-width forms.
  if ((c >= 0x3000 && c <= 0x303F) || c == 0x30FB || c == 0x30FC || (c >= 0xFE10 && c <= 0xFE1F) ||
      (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF01 && c <= 0xFF60)) {
    return c != 0x3000;  // the ideographic space is a space
  }
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(static_cast<UChar32>(c), &status)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_BOPOMOFO:
    case USCRIPT_THAI:
    case USCRIPT_LAO:
    case USCRIPT_KHMER:
    case USCRIPT_MYANMAR:
    case USCRIPT_TIBETAN:
      return U_SUCCESS(status);
    default:
      return false;
  }
}

}  // namespace doc
