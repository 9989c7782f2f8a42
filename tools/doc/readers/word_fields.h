// What the field codes of Word documents (DOCX, RTF, legacy .doc) mean to
// a reader: where a HYPERLINK field points, which fields are a table of
// contents.
#pragma once

#include <string>

namespace doc {

// The link target of a HYPERLINK field instruction ("https://…", "#anchor",
// "file.doc#anchor"), or empty.
std::string HyperlinkFieldTarget(const std::string& instruction);

// True for a TOC field instruction (TOC \o "1-3" \h): a table of contents,
// which a book's navigation replaces.
bool IsTableOfContentsField(const std::string& instruction);

}  // namespace doc
