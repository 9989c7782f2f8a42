// Printed page labels ("iv", "A-3", "12") from the PDF's page-label tree.
#pragma once

#include <string>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

// One label per page; all empty when the document has no labels.
std::vector<std::string> ReadPageLabels(fz_context* ctx, fz_document* doc, int pages);

// The label of the number `n` in a numbering style: 'D' decimal, 'R'/'r'
// roman, 'A'/'a' letters (a..z, aa..zz, ...), anything else no number. A
// number past what Roman numerals or letters write (doc/numerals.h) shows
// in digits.
std::string FormatPageLabel(char style, const std::string& prefix, long long n);

}  // namespace pdf
