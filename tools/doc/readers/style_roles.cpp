/*
 * Maps lower-case style names to paragraph roles and tests names for table-of-contents and code
 * character styles, using fixed names, a prefix and substrings. The tests run in order, so the
 * first match wins.
 */
#include "style_roles.h"

#include <algorithm>

namespace doc {
namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

std::optional<StyleNameRole> RoleOfStyleName(const std::string& name) {
  // Only a single digit 1 to 9 matches, with levels 7 to 9 capped at 6; "heading 10" has ten
  // characters and gives no role.
  if (name.rfind("heading ", 0) == 0 && name.size() == 9 && name[8] >= '1' && name[8] <= '9')
    return StyleNameRole{ParagraphRole::kHeading, std::min(6, name[8] - '0')};
  if (name == "title") return StyleNameRole{ParagraphRole::kTitle, 1};
  // Often based on Title, but not a heading.
  if (name == "subtitle") return StyleNameRole{ParagraphRole::kBody, 0};
  if (name == "quote" || name == "intense quote" || name == "block text")
    return StyleNameRole{ParagraphRole::kQuote, 0};
  if (name == "definition term" || name == "list heading")
    return StyleNameRole{ParagraphRole::kDefinitionTerm, 0};
  if (name == "definition" || name == "list contents")
    return StyleNameRole{ParagraphRole::kDefinition, 0};
  // Any name containing "code" matches, such as "html code", unless an earlier exact name matched
  // first.
  if (Contains(name, "code") || Contains(name, "preformatted") || name == "plain text")
    return StyleNameRole{ParagraphRole::kCode, 0};
  return std::nullopt;
}

bool IsTableOfContentsStyleName(const std::string& name) {
  // rfind with start 0 tests only for the prefix.
  return name.rfind("toc ", 0) == 0;
}

bool IsCodeCharacterStyleName(const std::string& name) {
  return Contains(name, "code") || Contains(name, "verbatim") || Contains(name, "source text") ||
         name == "html typewriter" || name == "html keyboard";
}

}  // namespace doc
