/*
 * Runs every writer that needs no file over a document made from fuzz input and discards their
 * output.
 */
#include "fuzz_input.h"

#include "writers/epub_book.h"
#include "writers/html_writer.h"
#include "writers/text_writers.h"

namespace fuzz {

void WriteInMemory(const doc::Document& document) {
  doc::HtmlDocument(document, kInputName);
  doc::PlainTextDocument(document);
  doc::MarkdownDocument(document);
  doc::LayOutEpub(document, kInputName);
}

}  // namespace fuzz
