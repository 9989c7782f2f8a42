#include "pdf_to_document.h"

#include "body_style.h"
#include "definition_lists.h"
#include "document_builder.h"
#include "document_title.h"
#include "footnotes.h"
#include "furniture.h"
#include "headings.h"
#include "hyphenation_habit.h"
#include "language_assignment.h"
#include "lists.h"
#include "numbered_listings.h"
#include "page_layout.h"
#include "paragraphs.h"
#include "printed_contents.h"
#include "printed_index.h"
#include "reader/pdf_reader.h"
#include "reading_order.h"
#include "right_to_left_pages.h"
#include "table_continuation.h"
#include "table_grid.h"
#include "tables.h"

namespace pdf {

namespace {

// A block set apart from the page's lines, to go among them by position.
TextBlock& Place(PageLayout& layout, BlockKind kind, int page, const Box& box) {
  TextBlock& b = layout.placed.emplace_back();
  b.kind = kind;
  b.page = page;
  b.box = box;
  return b;
}

// Numbered listings and tables leave the page's raw pieces.
PageLayout SetApartListingsAndTables(Page& page) {
  PageLayout layout;
  for (PageListing& listing : ExtractNumberedListings(page.lines))
    Place(layout, BlockKind::kCode, page.index, listing.box).lines = std::move(listing.lines);
  layout.tables = ExtractGridTables(page.lines, page.shapes);
  for (PageTable& t : ExtractTables(page.lines, page.box, page.shapes))
    layout.tables.push_back(std::move(t));
  layout.around = PlacedBoxes(layout.tables, page.images);
  return layout;
}

// The page's lines in reading order around its tables and pictures,
// which go among them.
void OrderAroundTablesAndPictures(Page& page, PageLayout& layout) {
  layout.lines = OrderPageAround(std::move(page.lines), layout.around);
  for (PageTable& t : layout.tables) {
    TextBlock& b = Place(layout, BlockKind::kTable, page.index, t.box);
    b.table = std::move(t.rows);
    b.merged = std::move(t.merged);
  }
  for (PageImage& img : page.images)
    Place(layout, BlockKind::kImage, page.index, img.box).image = std::move(img);
}

}  // namespace

doc::Document PdfToDocument(const std::string& path, int threads, const Warn& warn) {
  PdfContent content = ReadPdf(path, threads, warn);
  MirrorRightToLeftPages(content.pages);
  RemoveFurniture(content.pages);
  RemoveFurnitureImages(content.pages);
  ExtractFootnotes(content.pages);
  std::vector<PageLayout> layouts;
  for (Page& page : content.pages) layouts.push_back(SetApartListingsAndTables(page));
  JoinContinuedTables(layouts, content.pages);
  for (size_t p = 0; p < layouts.size(); ++p)
    OrderAroundTablesAndPictures(content.pages[p], layouts[p]);

  BodyStyle body = MeasureBody(layouts);
  std::vector<TextBlock> blocks = BuildBlocks(std::move(layouts), body);
  MarkHeadings(blocks, body, content.outline);
  PagesByLabel pages = PagesByPrintedLabel(content.pages);
  DropPrintedContents(blocks, pages);
  std::vector<TextBlock> index = TakePrintedIndex(blocks, pages);
  MarkListItems(blocks);
  MarkDefinitionLists(blocks);
  HyphenationHabit hyphenation = LearnHyphenationHabit(blocks);
  doc::Document d = BuildDocument(std::move(blocks), std::move(index), content, hyphenation);
  d.metadata.title = DocumentTitle(content.info.title, d.blocks, path);
  doc::AssignLanguages(d, content.info.declared_languages);
  return d;
}

}  // namespace pdf
