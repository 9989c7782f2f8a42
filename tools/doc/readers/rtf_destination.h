// A destination of an RTF file that is read apart from the text (a font
// table, a style sheet, a picture, ...): the reader hands it the words and
// text of its group and of the groups inside it.
#pragma once

#include <string_view>

#include "rtf_tokenizer.h"

namespace doc {

class RtfDestination {
 public:
  virtual ~RtfDestination() = default;

  // Depth counts groups from the destination's own (0) inwards.
  virtual void GroupStart(int /*depth*/) {}
  virtual void GroupEnd(int /*depth*/) {}
  virtual void ControlWord(const RtfToken& word, int depth) = 0;
  // Text decoded to UTF-8, or the bytes as written when WantsRawText.
  virtual void Text(std::string_view text, int depth) = 0;
  // True where the destination carries data rather than text (hexadecimal
  // digits), which needs no decoding.
  virtual bool WantsRawText(int /*depth*/) const { return false; }
  // \binN data.
  virtual void Binary(std::string_view /*bytes*/, int /*depth*/) {}
  // Whether a group inside that starts with \*\word is read; the others are
  // skipped unseen.
  virtual bool TakesOptional(std::string_view /*word*/) const { return false; }
  // The code page the destination's text is written in, 0 for the document's.
  virtual int CodePage() const { return 0; }
};

}  // namespace doc
