// What the names of a word processor's styles say about the paragraphs and
// runs that use them. Every reader of Word's formats names its styles alike
// ("heading 2", "Title", "HTML Preformatted"); names are compared in lower case.
#pragma once

#include <optional>
#include <string>

namespace doc {

enum class ParagraphRole { kBody, kHeading, kTitle, kCode, kQuote, kDefinitionTerm, kDefinition };

// The role a paragraph style's (lower-case) name gives, with the level of a
// heading; nothing for names that say nothing.
struct StyleNameRole {
  ParagraphRole role;
  int heading_level;  // 1 to 6 for kHeading
};
std::optional<StyleNameRole> RoleOfStyleName(const std::string& name);

// The entries of a table of contents: "toc 1", "toc 2", ...
bool IsTableOfContentsStyleName(const std::string& name);

// Character styles that mark code ("source text", "html code", "verbatim char").
bool IsCodeCharacterStyleName(const std::string& name);

}  // namespace doc
