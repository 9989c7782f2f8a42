// Word's lists in the HTML it saves: list items are paragraphs whose style
// says "mso-list:l0 level2 lfo1", and their numbers or bullets are text in
// a span marked "mso-list:Ignore" that Word itself skips when it reads the
// page back.
#pragma once

#include <gumbo.h>

#include <map>
#include <optional>

#include "docx_numbering.h"

namespace doc {

struct WordListItem {
  int list = 0;  // the list's number in numbering
  int level = 0;
};

class WordHtmlLists {
 public:
  explicit WordHtmlLists(DocxNumbering& numbering) : numbering_(numbering) {}

  // The list item an element is, or nothing. The first item of each list
  // level defines that level in numbering, its kind (bullet, decimal, letter,
  // roman) and start taken from the item's marker.
  std::optional<WordListItem> ItemOf(const GumboNode* element);

 private:
  DocxNumbering& numbering_;
  std::map<int, std::map<int, LevelFormat>> levels_;  // by list, then level
};

// True for the span that holds a list item's number or bullet.
bool IsWordListMarker(const GumboNode* element);

}  // namespace doc
