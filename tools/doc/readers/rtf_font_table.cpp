#include "rtf_font_table.h"

#include "code_page.h"
#include "docx_styles.h"

namespace doc {

const RtfFontTable::Font* RtfFontTable::Find(int font) const {
  auto it = fonts_.find(font);
  return it == fonts_.end() ? nullptr : &it->second;
}

int RtfFontTable::CodePage(int font) const {
  const Font* f = Find(font);
  return f ? f->code_page : 0;
}

bool RtfFontTable::IsMonospace(int font) const {
  const Font* f = Find(font);
  return f && IsMonospaceFont(f->name);
}

bool RtfFontTable::IsSymbol(int font) const {
  const Font* f = Find(font);
  return f && f->symbol;
}

int RtfFontTable::CodePage() const {
  return current_ ? current_->code_page : 0;
}

void RtfFontTable::ControlWord(const RtfToken& word, int /*depth*/) {
  if (word.name == "f") {
    current_ = &fonts_[word.parameter];
    return;
  }
  if (current_ == nullptr) return;
  if (word.name == "fcharset") {
    current_->symbol = word.parameter == 2;
    // An explicit \cpg wins over the character set, whichever comes first.
    if (current_->code_page == 0) current_->code_page = CodePageOfCharset(word.parameter);
  } else if (word.name == "cpg") {
    current_->code_page = word.parameter;
  }
}

void RtfFontTable::Text(std::string_view text, int depth) {
  // Only the entry's own text is its name, not that of groups inside it.
  if (current_ == nullptr || current_->name_done || depth > 1) return;
  std::size_t end = text.find(';');
  current_->name += text.substr(0, end);
  if (end != std::string_view::npos) current_->name_done = true;
}

}  // namespace doc
