#include "docx_numbering.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace doc {
namespace {

constexpr int kLevels = 9;
constexpr int kNotCounted = INT_MIN;

ListStyle StyleOf(std::string_view format) {
  if (format == "bullet" || format == "none" || format.empty()) return ListStyle::kBullet;
  if (format == "lowerLetter") return ListStyle::kLowerAlpha;
  if (format == "upperLetter") return ListStyle::kUpperAlpha;
  if (format == "lowerRoman") return ListStyle::kLowerRoman;
  if (format == "upperRoman") return ListStyle::kUpperRoman;
  return ListStyle::kDecimal;
}

std::map<int, LevelFormat> ReadLevels(pugi::xml_node abstract) {
  std::map<int, LevelFormat> levels;
  for (pugi::xml_node level : abstract.children("w:lvl")) {
    LevelFormat format;
    format.style = StyleOf(level.child("w:numFmt").attribute("w:val").value());
    format.start = level.child("w:start").attribute("w:val").as_int(1);
    levels[level.attribute("w:ilvl").as_int()] = format;
  }
  return levels;
}

}  // namespace

DocxNumbering::DocxNumbering(pugi::xml_node root) {
  for (pugi::xml_node abstract : root.children("w:abstractNum")) {
    abstracts_[abstract.attribute("w:abstractNumId").as_int()] = ReadLevels(abstract);
  }
  for (pugi::xml_node num : root.children("w:num")) {
    Num entry;
    entry.abstract_id = num.child("w:abstractNumId").attribute("w:val").as_int();
    for (pugi::xml_node override_node : num.children("w:lvlOverride")) {
      int level = override_node.attribute("w:ilvl").as_int();
      if (pugi::xml_node lvl = override_node.child("w:lvl")) {
        // A level redefined for this list alone: its start value counts.
        entry.start_overrides[level] = lvl.child("w:start").attribute("w:val").as_int(1);
      }
      if (pugi::xml_node start = override_node.child("w:startOverride")) {
        entry.start_overrides[level] = start.attribute("w:val").as_int(1);
      }
    }
    nums_[num.attribute("w:numId").as_int()] = entry;
  }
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
  Num& num = nums_[num_id];
  std::vector<int>& counters = counters_[num.abstract_id];
  if (counters.empty()) counters.assign(kLevels, kNotCounted);
  if (!num.used) {
    // The first item of a list with its own start values restarts the count.
    num.used = true;
    for (const auto& [override_level, start] : num.start_overrides) {
      if (override_level >= 0 && override_level < kLevels) counters[override_level] = start - 1;
    }
  }
  int& counter = counters[level];
  counter = counter == kNotCounted ? Format(num_id, level).start : counter + 1;
  for (int deeper = level + 1; deeper < kLevels; ++deeper) counters[deeper] = kNotCounted;
  return counter;
}

}  // namespace doc
