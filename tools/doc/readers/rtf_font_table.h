// The font table of an RTF file (\fonttbl): the code page each font's text
// is written in, and which fonts are fixed-pitch or symbol fonts.
#pragma once

#include <map>
#include <string>

#include "rtf_destination.h"

namespace doc {

class RtfFontTable : public RtfDestination {
 public:
  // The code page of the font's 8-bit text, 0 when the font names none.
  int CodePage(int font) const;
  bool IsMonospace(int font) const;
  // A symbol font (Symbol, Wingdings) whose codes are pictures, not letters.
  bool IsSymbol(int font) const;

  void ControlWord(const RtfToken& word, int depth) override;
  void Text(std::string_view text, int depth) override;
  int CodePage() const override;

 private:
  struct Font {
    int code_page = 0;
    bool symbol = false;
    std::string name;
    bool name_done = false;
  };
  const Font* Find(int font) const;

  std::map<int, Font> fonts_;
  Font* current_ = nullptr;
};

}  // namespace doc
