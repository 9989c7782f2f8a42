/*
 * Recognizes list paragraphs in HTML saved by Word and records their formats in DocxNumbering.
 * ItemOf parses the mso-list style into a list number and a zero-based level. The first time a
 * list level appears, FindMarker locates its marker span and FormatOfMarker turns the marker text
 * into a LevelFormat. That format is kept in levels_ and written to numbering.
 */
#include "word_html_lists.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "html_node.h"

namespace doc {
namespace {

constexpr int kLevels = 9;

// The number of a level token ("level2" -> 2 for prefix "level"), or -1.
int TokenNumber(std::string_view token, std::string_view prefix) {
  // Example: TokenNumber("lfo12", "lfo") is 12, while "level", "levelx" and "l0" with prefix
  // "level" all give -1.
  if (token.substr(0, prefix.size()) != prefix || token.size() == prefix.size()) return -1;
  int value = 0;
  for (char c : token.substr(prefix.size())) {
    // Stopping once value passes 100,000,000 keeps value * 10 + 9 within a 32-bit int.
    if (c < '0' || c > '9' || value > 100'000'000) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

int RomanValue(const std::string& text) {
  int total = 0, previous = 0;
  // Reads right to left and subtracts a digit smaller than the largest seen so far: "xiv" gives 5,
  // then 4, then 14. Any other character gives 0.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    static const std::string kDigits = "ivxlcdm";
    static const int kValues[] = {1, 5, 10, 50, 100, 500, 1000};
    std::size_t at = kDigits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(*it))));
    if (at == std::string::npos) return 0;
    int value = kValues[at];
    total += value < previous ? -value : value;
    previous = std::max(previous, value);
  }
  return total;
}

// A level format from the marker Word wrote for the first item: "3." is
// decimal from 3, "b)" lowercase letters from 2, "iv." roman, "·" a bullet.
LevelFormat FormatOfMarker(std::string marker) {
  // The marker ends with spacing: spaces and no-break spaces.
  for (;;) {
    if (marker.size() >= 2 && marker.compare(marker.size() - 2, 2, "\xC2\xA0") == 0) {
      marker.resize(marker.size() - 2);
    } else if (!marker.empty() && (marker.back() == ' ' || marker.back() == '\t')) {
      marker.pop_back();
    } else {
      break;
    }
  }
  marker.erase(0, marker.find_first_not_of(" \t"));
  std::string core = marker;
  while (!core.empty() && (core.back() == '.' || core.back() == ')')) core.pop_back();
  if (!core.empty() && core.front() == '(') core.erase(0, 1);
  LevelFormat format;
  format.style = ListStyle::kBullet;
  format.number_format = "bullet";
  if (core.empty()) return format;
  // The last number of "2.3" is this level's.
  std::size_t dot = core.rfind('.');
  std::string last = dot == std::string::npos ? core : core.substr(dot + 1);
  // Keeping to fewer than nine digits keeps std::stoi in range.
  bool digits =
      !last.empty() && last.size() < 9 &&
      std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isdigit(c); });
  bool letters =
      std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isalpha(c); });
  if (digits) {
    format.style = ListStyle::kDecimal;
    format.number_format = "decimal";
    format.start = std::stoi(last);
  } else if (letters && last.size() == 1 && last != "i" && last != "I") {
    bool upper = std::isupper(static_cast<unsigned char>(last[0]));
    format.style = upper ? ListStyle::kUpperAlpha : ListStyle::kLowerAlpha;
    format.number_format = upper ? "upperLetter" : "lowerLetter";
    format.start = std::tolower(static_cast<unsigned char>(last[0])) - 'a' + 1;
  } else if (letters && RomanValue(last) > 0) {
    bool upper = std::isupper(static_cast<unsigned char>(last[0]));
    format.style = upper ? ListStyle::kUpperRoman : ListStyle::kLowerRoman;
    format.number_format = upper ? "upperRoman" : "lowerRoman";
    format.start = RomanValue(last);
  }
  return format;
}

const GumboNode* FindMarker(const GumboNode* element) {
  // Searches depth-first in document order: children are pushed last to first, so the first child
  // is popped first. The element itself is never returned.
  std::vector<const GumboNode*> pending{element};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (!IsElement(node)) continue;
    if (node != element && IsWordListMarker(node)) return node;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = children.length; i > 0; --i)
      pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
  }
  return nullptr;
}

}  // namespace

bool IsWordListMarker(const GumboNode* element) {
  return StyleProperty(element, "mso-list") == "ignore";
}

std::optional<WordListItem> WordHtmlLists::ItemOf(const GumboNode* element) {
  std::string style = StyleProperty(element, "mso-list");
  if (style.empty() || style == "ignore" || style == "none") return std::nullopt;
  int list = -1, level = -1, override_number = -1;
  std::size_t pos = 0;
  while (pos < style.size()) {
    std::size_t end = style.find(' ', pos);
    if (end == std::string::npos) end = style.size();
    std::string_view token(style.data() + pos, end - pos);
    pos = end + 1;
    if (int n = TokenNumber(token, "level"); n >= 0)
      level = n;
    else if (int n = TokenNumber(token, "lfo"); n >= 0)
      override_number = n;
    else if (int n = TokenNumber(token, "l"); n >= 0)
      list = n;
  }
  // Example: "l0 level2 lfo1" gives list 2, because lfo takes precedence over l, and level 1.
  // Levels past the ninth are clamped to it.
  if (level < 1 || (list < 0 && override_number < 0)) return std::nullopt;
  // List numbers start at 1: 0 means no list to numbering.
  WordListItem item{override_number >= 0 ? override_number + 1 : list + 1,
                    std::min(level - 1, kLevels - 1)};
  std::map<int, LevelFormat>& levels = levels_[item.list];
  // Only a level's first item decides its format; later items reuse it even when their markers
  // differ.
  if (!levels.count(item.level)) {
    const GumboNode* marker = FindMarker(element);
    levels[item.level] = FormatOfMarker(marker ? TextContent(marker) : std::string());
    // The abstract definition is rewritten each time with every level known so far. The num
    // pointing to it is made once, with the list's first level. Both use item.list as their id.
    numbering_.DefineAbstract(item.list, levels);
    if (levels.size() == 1) numbering_.DefineNum(item.list, item.list, {});
  }
  return item;
}

}  // namespace doc
