/*
 * Collects list definitions and list overrides from the RTF list tables as the reader feeds it
 * groups, control words and text, and hands them to DocxNumbering through DefineIn. groups_
 * mirrors the groups open inside the table: GroupStart pushes kOther and sets fresh_group_, and
 * the first control word of that group retypes it through StartGroup. A level is built up in
 * level_ and level_text_ and copied into the last list when its \listlevel group closes. Override
 * levels only record a start value, keyed by how many \lfolevel groups came before.
 */
#include "rtf_list_table.h"

#include "../xml_text.h"

namespace doc {
namespace {

constexpr int kLevels = 9;

// \leveltext holds its length, then the text with the codes 0 to 8 standing
// for the numbers of those levels; the level format writes them "%1" to "%9".
std::string LevelTextPattern(std::string_view text) {
  // The first code point is the count of characters that follow. For example, a count of 4
  // followed by code 0, '.', code 1, '.' gives "%1.%2.".
  std::size_t pos = 0;
  if (text.empty()) return {};
  char32_t length = NextCodePoint(text, pos);
  std::string pattern;
  // Stops at the declared count or at the end of the text, whichever comes first, so anything
  // after the counted characters is dropped.
  for (char32_t i = 0; i < length && pos < text.size(); ++i) {
    char32_t c = NextCodePoint(text, pos);
    // Codes 0 to 8 stand for levels 1 to 9, so code c becomes '%' followed by the digit '1' + c.
    if (c < kLevels) {
      pattern += '%';
      pattern += static_cast<char>('1' + c);
    } else {
      AppendUtf8(pattern, c);
    }
  }
  return pattern;
}

}  // namespace

// Looks at every open group, not only the innermost, so words inside a nested \lfolevel group
// still count as override words.
bool RtfListTable::InOverride() const {
  for (Group group : groups_) {
    if (group == Group::kOverride) return true;
  }
  return false;
}

void RtfListTable::GroupStart(int /*depth*/) {
  groups_.push_back(Group::kOther);
  fresh_group_ = true;
}

void RtfListTable::StartGroup(std::string_view word) {
  Group& group = groups_.back();
  if (word == "list") {
    group = Group::kList;
    lists_.emplace_back();
  } else if (word == "listlevel") {
    group = Group::kLevel;
    level_ = LevelFormat{};
    level_.style = ListStyle::kDecimal;
  } else if (word == "leveltext") {
    group = Group::kLevelText;
    level_text_.clear();
  } else if (word == "listoverride") {
    group = Group::kOverride;
    overrides_.emplace_back();
    override_level_ = 0;
  } else if (word == "lfolevel") {
    group = Group::kOverrideLevel;
    override_start_ = false;
    override_start_value_ = 1;
  }
}

// A close with nothing open is ignored, which keeps an unbalanced brace from popping an empty
// vector.
void RtfListTable::GroupEnd(int /*depth*/) {
  if (groups_.empty()) return;
  Group group = groups_.back();
  groups_.pop_back();
  fresh_group_ = false;
  if (group == Group::kLevelText) {
    level_.text = LevelTextPattern(level_text_);
  } else if (group == Group::kLevel && Current() == Group::kList && !lists_.empty()) {
    std::map<int, LevelFormat>& levels = lists_.back().levels;
    if (levels.size() < kLevels) levels[static_cast<int>(levels.size())] = level_;
  } else if (group == Group::kOverrideLevel && !overrides_.empty()) {
    // The third \lfolevel group sets level 2. A start value is written only when
    // \listoverridestartat appeared in that group.
    if (override_start_ && override_level_ < kLevels)
      overrides_.back().starts[override_level_] = override_start_value_;
    ++override_level_;
  }
}

void RtfListTable::ControlWord(const RtfToken& word, int /*depth*/) {
  // Only the first word of a group can retype it. Any word or text clears fresh_group_ so later
  // words cannot.
  if (fresh_group_ && !groups_.empty()) StartGroup(word.name);
  fresh_group_ = false;
  std::string_view name = word.name;
  // Inside an override, \levelstartat sets the override's start and never level_.start, and no
  // list word is applied.
  if (InOverride()) {
    if (overrides_.empty()) return;
    Override& entry = overrides_.back();
    if (name == "listid") entry.list_id = word.parameter;
    if (name == "ls") entry.number = word.parameter;
    if (name == "listoverridestartat") override_start_ = true;
    if (name == "levelstartat") override_start_value_ = word.parameter;
    return;
  }
  if (name == "listid" && Current() == Group::kList && !lists_.empty()) {
    lists_.back().id = word.parameter;
  } else if (name == "levelnfc" || name == "levelnfcn") {
    level_.number_format = NumberFormatOfCode(word.parameter);
    level_.style = ListStyleOfFormat(level_.number_format);
  } else if (name == "levelstartat") {
    level_.start = word.parameter;
  } else if (name == "levelfollow") {
    level_.space_after = word.parameter != 2;  // 0 a tab, 1 a space, 2 nothing
  } else if (name == "levellegal") {
    // A bare \levellegal counts as on, and \levellegal0 as off.
    level_.legal = !word.has_parameter || word.parameter != 0;
  }
}

void RtfListTable::Text(std::string_view text, int /*depth*/) {
  fresh_group_ = false;
  // Only text inside a \leveltext group is kept; other text in the table is ignored.
  if (Current() == Group::kLevelText) level_text_ += text;
}

void RtfListTable::DefineIn(DocxNumbering& numbering) const {
  for (const ListDefinition& list : lists_) numbering.DefineAbstract(list.id, list.levels);
  for (const Override& entry : overrides_) {
    // An override that never got an \ls word keeps number 0 and defines no numbered list.
    if (entry.number != 0) numbering.DefineNum(entry.number, entry.list_id, entry.starts);
  }
}

}  // namespace doc
