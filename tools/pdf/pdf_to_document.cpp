#include "pdf_to_document.h"

#include "document_builder.h"
#include "furniture.h"
#include "headings.h"
#include "lists.h"
#include "paragraphs.h"
#include "pdf_reader.h"
#include "reading_order.h"

namespace pdf {

doc::Document PdfToDocument(const std::string& path, int threads) {
  PdfContent content = ReadPdf(path, threads);
  RemoveFurniture(content.pages);
  RemoveFurnitureImages(content.pages);
  std::vector<std::vector<Line>> lines;
  std::vector<std::vector<PageImage>> images;
  for (Page& page : content.pages) {
    lines.push_back(OrderPage(std::move(page.lines)));
    images.push_back(std::move(page.images));
  }
  BodyStyle body = MeasureBody(lines);
  std::vector<TextBlock> blocks = BuildBlocks(std::move(lines), std::move(images), body);
  MarkHeadings(blocks, body, content.outline);
  MarkListItems(blocks);
  return BuildDocument(std::move(blocks), content);
}

}  // namespace pdf
