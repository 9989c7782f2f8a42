// List items: a paragraph whose first line starts with a bullet or an
// enumerator. Depth comes from the marker's indent: a marker further right
// than the one before opens a nested list, one further left closes it.
#pragma once

#include <string>
#include <vector>

#include "text_blocks.h"

namespace pdf {

void MarkListItems(std::vector<TextBlock>& blocks);

// The marker at the start of a list item's text and the text after it;
// marker is empty when the text has none.
struct ListMarker {
  std::string marker;  // "•", "3.", "(b)", "iv)"
  std::string rest;
};
ListMarker SplitListMarker(const std::string& text);

// True when the text starts with a bullet or an enumerator followed by a
// space and more text ("• a", "– a", "1. a", "2) a", "(iv) a", "iv. a").
bool StartsWithListMarker(const std::string& text);

}  // namespace pdf
