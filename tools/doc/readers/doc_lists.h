// The list tables of a Word 97-2003 file (the list definitions with their
// levels, and the overrides that paragraphs refer to), read into the same
// numbering model as a DOCX document's: a paragraph's list override index is
// its list's num_id.
#pragma once

#include "byte_view.h"
#include "docx_numbering.h"

namespace doc {

// `lists` is the PlfLst structure followed by its levels (the table stream
// from the list table on); `overrides` the PlfLfo structure. Either may be
// empty. Throws DamagedData when one is malformed.
DocxNumbering ReadDocLists(const ByteView& lists, const ByteView& overrides);

}  // namespace doc
