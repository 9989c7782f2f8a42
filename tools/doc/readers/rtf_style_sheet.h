// The style sheet of an RTF file (\stylesheet): what each paragraph style
// makes of a paragraph (a heading by its outline level or name, a quote,
// code) and which character styles mark code.
#pragma once

#include <map>
#include <string>

#include "docx_styles.h"
#include "rtf_destination.h"

namespace doc {

class RtfStyleSheet : public RtfDestination {
 public:
  struct Role {
    ParagraphRole role = ParagraphRole::kBody;
    int heading_level = 0;  // 1 to 6 for kHeading
  };
  // The role of paragraph style \sN, through the styles it is based on.
  Role ParagraphRoleOf(int style) const;
  bool IsCodeCharacterStyle(int style) const;

  void GroupStart(int depth) override;
  void GroupEnd(int depth) override;
  void ControlWord(const RtfToken& word, int depth) override;
  void Text(std::string_view text, int depth) override;
  bool TakesOptional(std::string_view word) const override;

 private:
  struct Style {
    std::string name;  // lowercase
    int outline_level = -1;
    int based_on = -1;
  };
  Role Resolve(int style, int chain) const;

  std::map<int, Style> paragraph_styles_;
  std::map<int, Style> character_styles_;
  Style entry_;
  enum class EntryKind { kParagraph, kCharacter, kOther } kind_ = EntryKind::kParagraph;
  int number_ = 0;
  bool name_done_ = false;
};

}  // namespace doc
