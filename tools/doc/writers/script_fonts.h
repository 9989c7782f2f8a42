// Font stacks for the scripts a book's languages are written in, so that a
// reading system without the PDF's fonts still shows every letter: a rule
// per language the book uses (":lang(ar) { font-family: ... }"), the
// generic family last. Languages in Latin, Greek or Cyrillic script get no
// rule: the reader's own font serves them.
#pragma once

#include <set>
#include <string>

namespace doc {

// The stylesheet rules for `languages` (BCP 47 tags), empty when none needs
// one. `right_to_left`: the book runs right to left, so indents mirror.
std::string ScriptStylesheet(const std::set<std::string>& languages, bool right_to_left);

}  // namespace doc
