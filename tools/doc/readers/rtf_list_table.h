// The list tables of an RTF file (\listtable and \listoverridetable): the
// level formats of each list and the numbered lists (\lsN) that use them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "docx_numbering.h"
#include "rtf_destination.h"

namespace doc {

class RtfListTable : public RtfDestination {
 public:
  // Each list (\listidN) becomes an abstract list of numbering and each
  // override (\lsN) a list numbered by it.
  void DefineIn(DocxNumbering& numbering) const;

  void GroupStart(int depth) override;
  void GroupEnd(int depth) override;
  void ControlWord(const RtfToken& word, int depth) override;
  void Text(std::string_view text, int depth) override;

 private:
  enum class Group { kOther, kList, kLevel, kLevelText, kOverride, kOverrideLevel };
  struct ListDefinition {
    int id = 0;
    std::map<int, LevelFormat> levels;
  };
  struct Override {
    int list_id = 0;
    int number = 0;  // \lsN
    std::map<int, int> starts;
  };
  Group Current() const { return groups_.empty() ? Group::kOther : groups_.back(); }
  bool InOverride() const;
  void StartGroup(std::string_view word);

  std::vector<Group> groups_;  // the groups open inside the table, innermost last
  bool fresh_group_ = false;   // no word read yet in the innermost group
  std::vector<ListDefinition> lists_;
  std::vector<Override> overrides_;
  LevelFormat level_;
  std::string level_text_;
  int override_level_ = 0;
  bool override_start_ = false;
  int override_start_value_ = 1;
};

}  // namespace doc
