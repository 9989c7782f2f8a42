// Plain text of model pieces, for titles, tables of contents and plain-text output.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model.h"

namespace doc {

// The characters of the inlines; a line break becomes line_break, an equation
// its linear text (math_text.h), notes and anchors nothing.
std::string PlainText(const Inlines& inlines, std::string_view line_break = " ");

// Calls visit for the block, then for the blocks inside it (quotes, list
// items, descriptions, table cells), depth first; VisitBlocks for each block.
void VisitBlock(const Block& block, const std::function<void(const Block&)>& visit);
void VisitBlocks(const Blocks& blocks, const std::function<void(const Block&)>& visit);
void VisitBlock(Block& block, const std::function<void(Block&)>& visit);
void VisitBlocks(Blocks& blocks, const std::function<void(Block&)>& visit);

// The plain text of the block's own inlines (a heading's, a paragraph's, a
// definition list's terms), not of the blocks inside it.
std::string OwnText(const Block& block);
// True when a line ends between two neighbouring inlines because one of them
// is a display equation, which stands on a line of its own (and neither is a
// line break already).
bool DisplayLineEndsBetween(const Inline& before, const Inline& after);
// Appends text to inlines, joined to the last inline when that is text with
// the same marks and link. Linked text loses its underline: links are
// underlined by their style, not by the author.
void AppendText(Inlines& inlines, std::string text, Marks marks, const std::string& link);

// The first heading's plain text, or empty.
std::string FirstHeadingText(const Blocks& blocks);

// Trims and collapses runs of white space to one space.
std::string CollapseSpaces(const std::string& text);

// The non-empty parts of text between any of the separators, each with its
// spaces collapsed ("Ann Lee; Bo  Ek" and ";" -> "Ann Lee", "Bo Ek").
std::vector<std::string> SplitTrimmed(const std::string& text, std::string_view separators);

// Takes away the marks that every piece of text in the inlines carries
// (a heading set in bold throughout).
void DropCommonMarks(Inlines& inlines);

// True when the inlines hold nothing but white space and line breaks (and
// anchors, when anchors_are_blank).
bool IsBlank(const Inlines& inlines, bool anchors_are_blank = false);

}  // namespace doc
