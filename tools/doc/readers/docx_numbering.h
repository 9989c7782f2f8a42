// The numbering definitions of a DOCX document (numbering.xml) and the
// counters that number list items the way a word processor shows them.
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "../model.h"

namespace doc {

struct LevelFormat {
  ListStyle style = ListStyle::kBullet;
  int start = 1;
  std::string number_format = "decimal";  // w:numFmt as written
  std::string text;                       // w:lvlText, "%1.%2" for "2.3"
  bool legal = false;                     // w:isLgl: every level's number in decimal
  bool space_after = true;                // w:suff: tab or space, not "nothing"
  // An item of a level above this one restarts it when that level's index
  // is below restart_below (w:lvlRestart; by default any level above).
  int restart_below = -1;  // -1: this level's own index; 0: never restarts
};

// The list style of a number format as WordprocessingML names it
// ("lowerRoman", "bullet").
ListStyle ListStyleOfFormat(std::string_view format);
// The name of one of Word's number format codes (RTF's \levelnfcN, Word
// 2003 XML's w:nfc, a binary file's list levels): 0 "decimal", 4
// "lowerLetter", 23 "bullet", ...
std::string NumberFormatOfCode(int code);

class DocxNumbering {
 public:
  DocxNumbering() = default;
  explicit DocxNumbering(pugi::xml_node numbering);

  // Definitions read from elsewhere (the list tables of RTF and of binary
  // Word files): the levels of an abstract list, and a list that numbers by
  // one, with start values of its own by level.
  void DefineAbstract(int abstract_id, std::map<int, LevelFormat> levels);
  void DefineNum(int num_id, int abstract_id, std::map<int, int> start_overrides);

  bool Defines(int num_id) const { return nums_.count(num_id) > 0; }
  // True when list num_id goes on with list `previous` as one list: both use
  // the same definition, and num_id restarts no level.
  bool Continues(int num_id, int previous) const;
  LevelFormat Format(int num_id, int level) const;

  // Counts the next item of (num_id, level) and returns its number. Lists that
  // share a definition continue each other's count, as in a word processor;
  // deeper levels restart after an item of a higher level. A higher level
  // that no item has counted yet counts as used at its start value, as Word
  // shows it: "2." then a level skipped, "2.1.1", and the next item of the
  // skipped level is "2.2".
  int NextNumber(int num_id, int level);
  // Counts the next item like NextNumber and returns the number text a word
  // processor shows before it ("2.3 " for "%1.%2" followed by a tab or
  // space), or empty for bullets and levels shown without a number.
  std::string NextLabel(int num_id, int level);

 private:
  struct Num {
    int abstract_id = 0;
    std::map<int, int> start_overrides;
    bool used = false;
  };
  std::map<int, std::map<int, LevelFormat>> abstracts_;  // abstract id -> level -> format
  std::map<int, Num> nums_;
  std::map<int, std::vector<int>> counters_;  // abstract id -> last number per level
};

}  // namespace doc
