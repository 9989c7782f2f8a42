// How closely a document read from one form (RTF, a web page, Word 2003
// XML) agrees with the same document read from the DOCX it was made from:
// its words, headings, list items and table cells.
#pragma once

#include <string>
#include <vector>

#include "model.h"

namespace doc_test {

// The share of the reference's pieces that the other holds too, each piece
// counted as often as it occurs (1 when the reference has none).
double Recall(const std::vector<std::string>& reference, const std::vector<std::string>& other);

// The pieces compared, gathered from blocks and notes alike:
// words of all text; headings as "level text"; list items as "depth
// ordered text"; table cells as "text spans" (columns x rows), or as their
// text alone.
std::vector<std::string> Words(const doc::Document& document);
std::vector<std::string> Headings(const doc::Document& document);
std::vector<std::string> ListItems(const doc::Document& document);
std::vector<std::string> TableCells(const doc::Document& document, bool with_spans = true);

}  // namespace doc_test
