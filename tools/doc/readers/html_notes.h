// The footnotes and endnotes of an HTML page, in the forms word processors
// and converters write them: Word ("mso-footnote-id", "mso-element"),
// LibreOffice ("sdfootnoteanc") and the ARIA roles of the digital
// publishing vocabulary ("doc-noteref", "doc-backlink").
#pragma once

#include <gumbo.h>

#include <map>
#include <string>
#include <vector>

#include "../model.h"

namespace doc {

class HtmlNotes {
 public:
  // Finds the references in the tree below root and the notes they point to.
  explicit HtmlNotes(const GumboNode* root);

  struct Found {
    std::string key;  // the id of the note's element
    NoteKind kind = NoteKind::kFootnote;
    const GumboNode* content = nullptr;
  };
  // The note a reference element points to, or null when the element is not
  // a reference or its note is missing.
  const Found* NoteOf(const GumboNode* reference) const;
  // True for the elements a page keeps its notes in (the notes themselves,
  // and the lists Word and converters gather them in), which are read as
  // notes, not as text.
  bool IsNoteContainer(const GumboNode* element) const;
  // True for a reference or a link back to one, inside a note.
  static bool IsReferenceOrBacklink(const GumboNode* element);

 private:
  std::map<std::string, Found> notes_;  // by key
  std::map<const GumboNode*, std::string> references_;
};

}  // namespace doc
