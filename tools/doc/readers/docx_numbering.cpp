/*
 * Reads numbering.xml into abstract level formats and into lists that point at them, then numbers
 * items as they come. Counters live per abstract id, so every list on one definition shares them;
 * a list's own start values are applied once, on its first item. NextNumber advances the counters,
 * and NextLabel counts the same way, then fills a level's w:lvlText from them.
 */
#include "docx_numbering.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "../numerals.h"
#include "ooxml_xml.h"

namespace doc {
namespace {

constexpr int kLevels = 9;
// Marks a level no item has counted yet; it is far below any clamped start, so it cannot be
// mistaken for a number.
constexpr int kNotCounted = INT_MIN;

// Start values are kept within a range where counting on from them can never
// overflow, whatever a damaged or hostile file asks for.
int ClampedStart(int start) {
  constexpr int kLargestStart = 2'000'000'000;
  return std::clamp(start, 0, kLargestStart);
}

int StartValue(pugi::xml_node start) {
  return ClampedStart(start.attribute("w:val").as_int(1));
}

std::map<int, LevelFormat> ReadLevels(pugi::xml_node abstract) {
  std::map<int, LevelFormat> levels;
  for (pugi::xml_node level : abstract.children("w:lvl")) {
    LevelFormat format;
    format.style = ListStyleOfFormat(level.child("w:numFmt").attribute("w:val").value());
    format.start = StartValue(level.child("w:start"));
    format.number_format = level.child("w:numFmt").attribute("w:val").as_string("decimal");
    format.text = level.child("w:lvlText").attribute("w:val").value();
    format.legal = OnOff(level.child("w:isLgl"), false);
    format.space_after =
        std::string_view(level.child("w:suff").attribute("w:val").value()) != "nothing";
    if (pugi::xml_node restart = level.child("w:lvlRestart"))
      format.restart_below = std::clamp(restart.attribute("w:val").as_int(-1), -1, kLevels);
    levels[level.attribute("w:ilvl").as_int()] = format;
  }
  return levels;
}

std::string NumberText(int number, const std::string& format) {
  std::string numeral;
  if (format == "lowerRoman" || format == "upperRoman")
    numeral = RomanNumeral(number, format == "upperRoman");
  if (format == "lowerLetter" || format == "upperLetter")
    numeral = LetterNumeral(number, format == "upperLetter");
  // Falls back to decimal when a Roman or letter numeral comes back empty, and for any format not
  // named here.
  if (!numeral.empty()) return numeral;
  // Pads only 0 to 9: 7 gives "07", 12 stays "12".
  if (format == "decimalZero" && number >= 0 && number < 10) return "0" + std::to_string(number);
  return std::to_string(number);
}

}  // namespace

ListStyle ListStyleOfFormat(std::string_view format) {
  if (format == "bullet" || format == "none" || format.empty()) return ListStyle::kBullet;
  if (format == "lowerLetter") return ListStyle::kLowerAlpha;
  if (format == "upperLetter") return ListStyle::kUpperAlpha;
  if (format == "lowerRoman") return ListStyle::kLowerRoman;
  if (format == "upperRoman") return ListStyle::kUpperRoman;
  return ListStyle::kDecimal;
}

std::string NumberFormatOfCode(int code) {
  switch (code) {
    case 1:
      return "upperRoman";
    case 2:
      return "lowerRoman";
    case 3:
      return "upperLetter";
    case 4:
      return "lowerLetter";
    case 22:
      return "decimalZero";
    case 23:
      return "bullet";
    case 255:
      return "none";
    default:
      return "decimal";
  }
}

DocxNumbering::DocxNumbering(pugi::xml_node root) {
  for (pugi::xml_node abstract : root.children("w:abstractNum")) {
    DefineAbstract(abstract.attribute("w:abstractNumId").as_int(), ReadLevels(abstract));
  }
  for (pugi::xml_node num : root.children("w:num")) {
    std::map<int, int> start_overrides;
    for (pugi::xml_node override_node : num.children("w:lvlOverride")) {
      int level = override_node.attribute("w:ilvl").as_int();
      if (pugi::xml_node lvl = override_node.child("w:lvl")) {
        // A level redefined for this list alone: its start value counts.
        start_overrides[level] = StartValue(lvl.child("w:start"));
      }
      // Read after any w:lvl, so a w:startOverride wins when both are given; a w:lvl without
      // w:start starts at 1.
      if (pugi::xml_node start = override_node.child("w:startOverride")) {
        start_overrides[level] = StartValue(start);
      }
    }
    DefineNum(num.attribute("w:numId").as_int(),
              num.child("w:abstractNumId").attribute("w:val").as_int(), std::move(start_overrides));
  }
}

void DocxNumbering::DefineAbstract(int abstract_id, std::map<int, LevelFormat> levels) {
  // Clamped again because definitions can come from callers other than the constructor.
  for (auto& [level, format] : levels) format.start = ClampedStart(format.start);
  abstracts_[abstract_id] = std::move(levels);
}

void DocxNumbering::DefineNum(int num_id, int abstract_id, std::map<int, int> start_overrides) {
  for (auto& [level, start] : start_overrides) start = ClampedStart(start);
  nums_[num_id] = Num{abstract_id, std::move(start_overrides), false};
}

bool DocxNumbering::Continues(int num_id, int previous) const {
  auto num = nums_.find(num_id), earlier = nums_.find(previous);
  // A list with any start value of its own begins afresh, even on a shared definition.
  return num != nums_.end() && earlier != nums_.end() &&
         num->second.abstract_id == earlier->second.abstract_id &&
         num->second.start_overrides.empty();
}

LevelFormat DocxNumbering::Format(int num_id, int level) const {
  auto num = nums_.find(num_id);
  if (num == nums_.end()) return {};
  auto abstract = abstracts_.find(num->second.abstract_id);
  if (abstract == abstracts_.end()) return {};
  auto format = abstract->second.find(level);
  return format == abstract->second.end() ? LevelFormat{} : format->second;
}

int DocxNumbering::NextNumber(int num_id, int level) {
  level = std::clamp(level, 0, kLevels - 1);
  // An undefined num_id gets a default entry here, with abstract id 0, and counts on that
  // definition's counters.
  Num& num = nums_[num_id];
  std::vector<int>& counters = counters_[num.abstract_id];
  if (counters.empty()) counters.assign(kLevels, kNotCounted);
  if (!num.used) {
    // The first item of a list with its own start values restarts the count.
    num.used = true;
    for (const auto& [override_level, start] : num.start_overrides) {
      // Set one below the start so that the increment below lands on it: a start of 5 stores 4,
      // and this item gets 5.
      if (override_level >= 0 && override_level < kLevels) counters[override_level] = start - 1;
    }
  }
  for (int higher = 0; higher < level; ++higher) {
    if (counters[higher] == kNotCounted) counters[higher] = Format(num_id, higher).start;
  }
  int& counter = counters[level];
  // A level's first item takes the start value rather than start plus one.
  counter = counter == kNotCounted ? Format(num_id, level).start : counter + 1;
  for (int deeper = level + 1; deeper < kLevels; ++deeper) {
    int restart_below = Format(num_id, deeper).restart_below;
    // A value of -1, or one past this level, means any higher level restarts it; 0 means none
    // does, since level is never below 0.
    if (restart_below < 0 || restart_below > deeper) restart_below = deeper;
    // Example with default restarts: items 1, 1.1, 1.2, then a level-0 item 2 clears level 1, so
    // the next level-1 item is 2.1.
    if (level < restart_below) counters[deeper] = kNotCounted;
  }
  return counter;
}

std::string DocxNumbering::NextLabel(int num_id, int level) {
  NextNumber(num_id, level);
  level = std::clamp(level, 0, kLevels - 1);
  LevelFormat format = Format(num_id, level);
  if (format.number_format == "bullet" || format.number_format == "none") return {};
  const std::vector<int>& counters = counters_[nums_[num_id].abstract_id];
  std::string label;
  for (std::size_t i = 0; i < format.text.size(); ++i) {
    char digit = i + 1 < format.text.size() ? format.text[i + 1] : 0;
    // A % not followed by 1 to 9 is copied as written.
    if (format.text[i] != '%' || digit < '1' || digit > '9') {
      label += format.text[i];
      continue;
    }
    int shown = digit - '1';
    LevelFormat shown_format = Format(num_id, shown);
    ++i;
    // A level without numbers of its own shows nothing in another's number.
    if (shown_format.number_format == "bullet" || shown_format.number_format == "none") continue;
    // A level not yet counted, such as one deeper than this item, shows its start value.
    int number = counters[shown] == kNotCounted ? shown_format.start : counters[shown];
    // With w:isLgl every level shows decimal: a level in upperRoman at 3 gives "3", not "III".
    label += NumberText(number, format.legal ? "decimal" : shown_format.number_format);
  }
  if (label.empty()) return {};
  // Counters [2, 3] with "%1.%2" give "2.3", plus a space unless w:suff is "nothing".
  return format.space_after ? label + " " : label;
}

}  // namespace doc
