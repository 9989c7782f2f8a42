// One flow of text of an RTF file (the body, a footnote): the paragraph
// being read and the blocks that the paragraphs before it made, with the
// lists and tables they belong to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../model.h"
#include "block_sink.h"
#include "docx_numbering.h"
#include "paragraph_pieces.h"
#include "rtf_formatting.h"
#include "rtf_style_sheet.h"
#include "rtf_table_builder.h"

namespace doc {

// What the stories of one document share while it is read.
struct RtfReadContext {
  std::string display_name;
  const RtfStyleSheet& styles;
  DocxNumbering& numbering;
  Document& document;
  std::size_t elements = 0;  // paragraphs, runs and cells made so far

  // Counts one more element; a document of more than any real one has is
  // refused, so that a hostile file cannot take all memory.
  void Count();
  [[noreturn]] void Fail(const std::string& cause) const;
};

class RtfStory {
 public:
  explicit RtfStory(RtfReadContext& context);

  // Text of the open paragraph.
  void AddText(std::string_view text, Marks marks, const std::string& link);
  // A line break, note reference or anchor in the open paragraph.
  void AddInline(Inline piece);
  // A block that stands where it is in the paragraph (a picture, a page break).
  void AddBlock(Block block);
  // \par: the open paragraph ends with the given formatting.
  void EndParagraph(const RtfParagraphFormat& format);
  // \cell, \nestcell: the open paragraph ends a cell of the table at depth.
  void EndCell(const RtfParagraphFormat& format, int depth);
  // \row, \nestrow: the row of the table at depth ends.
  void EndRow(const RtfRowDefinition& definition, int depth);
  // The blocks of the story; an open paragraph or table ends first.
  Blocks Finish(const RtfParagraphFormat& format);

 private:
  struct OpenTable {
    OpenTable(DocxNumbering& numbering, Metadata& metadata) : cell(numbering, metadata) {}
    RtfTableBuilder table;
    BlockSink cell;
  };
  // Where paragraphs at a table depth go (0: the story itself), with the
  // tables up to that depth open and those deeper ended.
  BlockSink& SinkAt(std::size_t depth);
  void EndTablesDeeperThan(std::size_t depth);
  void Place(const RtfParagraphFormat& format, BlockSink& sink);

  RtfReadContext& context_;
  ParagraphPieces paragraph_;
  BlockSink story_;
  std::vector<std::unique_ptr<OpenTable>> tables_;  // by depth, outermost first
};

}  // namespace doc
