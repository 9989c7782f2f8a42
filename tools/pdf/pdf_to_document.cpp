#include "pdf_to_document.h"

#include "definition_lists.h"
#include "document_builder.h"
#include "footnotes.h"
#include "furniture.h"
#include "headings.h"
#include "lists.h"
#include "numbered_listings.h"
#include "paragraphs.h"
#include "printed_contents.h"
#include "printed_index.h"
#include "reader/pdf_reader.h"
#include "reading_order.h"
#include "table_continuation.h"
#include "table_grid.h"
#include "tables.h"

namespace pdf {

doc::Document PdfToDocument(const std::string& path, int threads) {
  PdfContent content = ReadPdf(path, threads);
  RemoveFurniture(content.pages);
  RemoveFurnitureImages(content.pages);
  ExtractFootnotes(content.pages);
  std::vector<std::vector<Line>> lines;
  std::vector<std::vector<TextBlock>> placed(content.pages.size());
  std::vector<std::vector<PageTable>> tables;
  std::vector<std::vector<PlacedBox>> around;
  for (Page& page : content.pages) {
    for (PageListing& listing : ExtractNumberedListings(page.lines)) {
      TextBlock& b = placed[page.index].emplace_back();
      b.kind = BlockKind::kCode;
      b.page = page.index;
      b.lines = std::move(listing.lines);
      b.box = listing.box;
    }
    tables.push_back(ExtractGridTables(page.lines, page.shapes));
    for (PageTable& t : ExtractTables(page.lines, page.box, page.shapes))
      tables.back().push_back(std::move(t));
    // The page's own tables, before a continued table's rows move to the
    // page it began on.
    around.push_back(PlacedBoxes(tables.back(), page.images));
  }
  JoinContinuedTables(tables, content.pages);
  for (Page& page : content.pages) {
    lines.push_back(
        OrderPageAround(std::move(page.lines), around[static_cast<size_t>(page.index)]));
    for (PageTable& t : tables[static_cast<size_t>(page.index)]) {
      TextBlock& b = placed[page.index].emplace_back();
      b.kind = BlockKind::kTable;
      b.page = page.index;
      b.table = std::move(t.rows);
      b.merged = std::move(t.merged);
      b.box = t.box;
    }
    for (PageImage& img : page.images) {
      TextBlock& b = placed[page.index].emplace_back();
      b.kind = BlockKind::kImage;
      b.page = page.index;
      b.box = img.box;
      b.image = std::move(img);
    }
  }
  BodyStyle body = MeasureBody(lines);
  std::vector<TextBlock> blocks = BuildBlocks(std::move(lines), std::move(placed), body);
  MarkHeadings(blocks, body, content.outline);
  PagesByLabel pages = PagesByPrintedLabel(content.pages);
  DropPrintedContents(blocks, pages);
  std::vector<TextBlock> index = TakePrintedIndex(blocks, pages);
  MarkListItems(blocks);
  MarkDefinitionLists(blocks);
  return BuildDocument(std::move(blocks), std::move(index), content);
}

}  // namespace pdf
