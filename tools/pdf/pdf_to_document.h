// The PDF reader: a PDF file to the document model. The reader (reader/)
// gives the pages' raw pieces; then the passes run in this order.
//
// On the pages' raw pieces:
//  - MirrorRightToLeftPages: pages whose text runs mainly right to left are
//    read as their mirror image (right_to_left_pages.h);
//  - RemoveFurniture, RemoveFurnitureImages: running headers and footers,
//    page numbers, decorations repeated on many pages (furniture.h);
//  - ExtractFootnotes: notes at the foot of the page (footnotes.h);
//  - ExtractNumberedListings: code listings with line numbers
//    (numbered_listings.h);
//  - ExtractGridTables, ExtractTables: ruled grids, then tables of aligned
//    pieces (table_grid.h, tables.h).
// Across the pages:
//  - JoinContinuedTables: a table going on over a page or column break
//    becomes one (table_continuation.h).
// Page by page again:
//  - OrderPageAround: the lines in reading order, columns read in turn,
//    around the tables and pictures, which go among the lines by position
//    (reading_order.h).
// Over the whole document:
//  - MeasureBody: the body text's size and leading (body_style.h);
//  - BuildBlocks: lines to paragraphs and code blocks (paragraphs.h);
//  - MarkHeadings: by the outline, else by size and weight (headings.h);
//  - DropPrintedContents: the printed table of contents
//    (printed_contents.h);
//  - TakePrintedIndex: the printed index, kept apart (printed_index.h);
//  - MarkListItems, MarkDefinitionLists: lists and terms with their
//    descriptions (lists.h, definition_lists.h);
//  - LearnHyphenationHabit: the document's words and whether it hyphenates
//    (hyphenation_habit.h);
//  - BuildDocument: the blocks to the document model (document_builder.h);
//  - AssignLanguages: the document's language and its blocks' (the document
//    library's language_assignment.h).
#pragma once

#include <string>

#include "model.h"
#include "reader/pdf_reader.h"

namespace pdf {

// Throws PdfError (see reader/pdf_error.h) when the file cannot be read;
// `warn` gets a line for each kind of trouble with some of its pages.
doc::Document PdfToDocument(const std::string& path, int threads, const Warn& warn);

}  // namespace pdf
