/*
 * Receives the tokens of the \stylesheet group. Each group at depth 1 is one style entry:
 * GroupStart resets entry_, ControlWord and Text fill it in, and GroupEnd files it by number as a
 * paragraph or character style. Words and text in deeper groups are ignored. Roles are resolved
 * only when asked for, by following \sbasedon through the paragraph styles.
 */
#include "rtf_style_sheet.h"

#include <algorithm>
#include <cctype>

namespace doc {
namespace {

constexpr int kMaxChain = 32;  // \sbasedon loops in a broken file end here

}  // namespace

void RtfStyleSheet::GroupStart(int depth) {
  // Only depth-1 groups are entries; the handlers all skip deeper groups, so words nested inside
  // an entry do not change it.
  if (depth != 1) return;
  entry_ = Style{};
  kind_ = EntryKind::kParagraph;
  number_ = 0;
  name_done_ = false;
}

void RtfStyleSheet::GroupEnd(int depth) {
  if (depth != 1) return;
  std::string& name = entry_.name;
  // Lower-casing and dropping leading spaces let " Heading 2" match "heading 2"; trailing spaces
  // stay.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  name.erase(0, name.find_first_not_of(' '));
  // \ts and \ds entries are dropped. An entry with no \s counts as paragraph style 0, and a later
  // entry with the same number replaces an earlier one.
  if (kind_ == EntryKind::kParagraph) paragraph_styles_[number_] = entry_;
  if (kind_ == EntryKind::kCharacter) character_styles_[number_] = entry_;
}

bool RtfStyleSheet::TakesOptional(std::string_view word) const {
  return word == "cs" || word == "ts" || word == "ds";
}

void RtfStyleSheet::ControlWord(const RtfToken& word, int depth) {
  if (depth != 1) return;
  if (word.name == "s") {
    kind_ = EntryKind::kParagraph;
    number_ = word.parameter;
  } else if (word.name == "cs") {
    kind_ = EntryKind::kCharacter;
    number_ = word.parameter;
  } else if (word.name == "ts" || word.name == "ds") {
    kind_ = EntryKind::kOther;
  } else if (word.name == "sbasedon") {
    entry_.based_on = word.parameter;
  } else if (word.name == "outlinelevel") {
    entry_.outline_level = word.parameter;
  }
}

void RtfStyleSheet::Text(std::string_view text, int depth) {
  // The name is the text up to the first ';', which may be split over several text tokens; any
  // text after it is ignored.
  if (depth != 1 || name_done_) return;
  std::size_t end = text.find(';');
  entry_.name += text.substr(0, end);
  if (end != std::string_view::npos) name_done_ = true;
}

RtfStyleSheet::Role RtfStyleSheet::Resolve(int number, int chain) const {
  auto it = paragraph_styles_.find(number);
  if (it == paragraph_styles_.end() || chain > kMaxChain) return {};
  const Style& style = it->second;
  // The base is resolved first so that this style's own outline level and name override it. A
  // style based on itself stops here, and a longer loop (1 based on 2, 2 based on 1) ends at the
  // chain limit with body text.
  Role role = style.based_on == number ? Role{} : Resolve(style.based_on, chain + 1);
  if (style.outline_level >= 0) {
    bool heading = style.outline_level < 6;
    role = {heading ? ParagraphRole::kHeading : ParagraphRole::kBody,
            heading ? style.outline_level + 1 : 0};
  }
  // The name beats the outline level: a style named "quote" with \outlinelevel0 is a quote, not a
  // heading.
  if (std::optional<StyleNameRole> named = RoleOfStyleName(style.name))
    role = {named->role, named->heading_level};
  return role;
}

RtfStyleSheet::Role RtfStyleSheet::ParagraphRoleOf(int style) const {
  return Resolve(style, 0);
}

bool RtfStyleSheet::IsCodeCharacterStyle(int style) const {
  auto it = character_styles_.find(style);
  return it != character_styles_.end() && IsCodeCharacterStyleName(it->second.name);
}

}  // namespace doc
