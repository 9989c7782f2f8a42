// The languages a tagged PDF declares for its text: the /Lang of its
// structure elements (an element without one takes its parent's), each with
// the number of marked-content pieces it holds. Text outside any element
// with /Lang, and every untagged file, declares nothing here; the catalogue's
// /Lang is DocumentInfo::language.
#pragma once

#include <cstddef>
#include <map>
#include <string>

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

// Bounded: a structure tree with loops or of absurd size is read as far as
// the bound. Never throws; a broken tree gives what was read before it.
std::map<std::string, std::size_t> StructureLanguages(fz_context* ctx, pdf_document* doc);

}  // namespace pdf
