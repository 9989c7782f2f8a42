// Reads a stretch of a Word 97-2003 document's text (the body, a note, a
// text box) into model blocks: paragraphs and their roles, runs, fields,
// links, bookmarks, note references, pictures, text boxes, lists and tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../model.h"
#include "doc_formatted_pages.h"
#include "doc_piece_table.h"
#include "doc_properties.h"
#include "doc_styles.h"
#include "docx_list_builder.h"
#include "docx_numbering.h"
#include "office_art.h"
#include "role_blocks.h"
#include "word_fields.h"

namespace doc {

// What the stories of one file share while they are read.
struct DocReadState {
  DocReadState(const PieceTable& pieces, Document& document) : pieces(pieces), document(document) {}

  ByteView stream;  // WordDocument
  ByteView data;    // the Data stream, with the pictures set in the text
  const PieceTable& pieces;
  std::u16string text;  // every story, one code unit per character position
  std::vector<FormattedRun> character_runs, paragraph_runs;
  DocStyleSheet styles;
  DocxNumbering numbering;
  std::vector<bool> monospace_fonts;  // by font index
  std::multimap<std::uint32_t, std::string> bookmarks;
  std::map<std::uint32_t, std::string> note_references;  // position -> Note::id
  std::vector<std::uint32_t> section_ends;               // sorted
  struct Anchor {
    std::uint32_t shape_id = 0;
    double width_pt = 0, height_pt = 0;
  };
  std::map<std::uint32_t, Anchor> shape_anchors;  // of the body's floating shapes
  OfficeArtDrawings drawings;
  struct Range {
    std::uint32_t start = 0, end = 0;
  };
  std::map<std::uint32_t, Range> text_boxes;          // shape id -> its text
  std::map<std::uint16_t, std::size_t> language_use;  // language id -> characters
  std::map<std::string, std::string> image_ids;       // picture source -> Document::images key
  Document& document;
};

class DocStoryReader {
 public:
  explicit DocStoryReader(DocReadState& state, int depth = 0) : state_(state), depth_(depth) {}

  // The blocks of the characters [start, end). Throws DamagedData when the
  // text's structures contradict each other beyond repair.
  Blocks ReadBlocks(std::uint32_t start, std::uint32_t end);

 private:
  struct Paragraph {
    std::uint32_t start = 0, mark = 0;  // text [start, mark), then its mark character
    char16_t mark_character = 0;        // 0 for text that ends without one
    Pap pap;
    std::optional<int> direct_outline_level;
  };
  using Sink = BlockPlacement;
  // A paragraph as read: text segments split by pictures, page breaks and
  // text boxes; a heading's text boxes follow it.
  struct Pieces {
    Blocks blocks;
    std::vector<bool> as_read;  // per block: a text box's block, placed as it is
    Inlines current;
    bool text_boxes_after = false;
    Blocks after;
    void EndSegment();
  };
  std::vector<Paragraph> SplitParagraphs(std::uint32_t start, std::uint32_t end) const;
  // The paragraph [start, mark) with the properties of the character at `at`.
  Paragraph ParagraphAt(std::uint32_t start, std::uint32_t mark, std::uint32_t at) const;
  void ReadParagraphs(const std::vector<Paragraph>& paragraphs, std::size_t& i, std::size_t end,
                      int depth, Sink& sink);
  void ReadTable(const std::vector<Paragraph>& paragraphs, std::size_t& i, std::size_t end,
                 int depth, Sink& sink);
  void PlaceParagraph(const Paragraph& paragraph, Sink& sink);
  void ReadInlines(std::uint32_t start, std::uint32_t end, const Chp& base, Pieces& pieces);
  Chp CharacterProperties(const Chp& base, const FormattedRun* run, const Piece& piece) const;
  void ReadCharacter(std::uint32_t position, char16_t c, const Chp& chp, Pieces& pieces);
  void ReadSpecialCharacter(std::uint32_t position, char16_t c, const Chp& chp, Pieces& pieces);
  void AddShape(std::uint32_t position, Pieces& pieces);
  void AddPicture(std::string_view file, const std::string& key, const std::string& alt,
                  double width_pt, double height_pt, Pieces& pieces);
  void AddHorizontalRule(Pieces& pieces);
  // Adds the characters gathered in text_ as one text inline.
  void FlushText(Pieces& pieces);
  void AddText(std::string text, Marks marks, Pieces& pieces);
  Marks MarksOf(const Chp& chp) const;

  DocReadState& state_;
  int depth_;
  FieldStack fields_;
  Inlines pending_anchors_;  // bookmarks in blank paragraphs, for the next one
  std::multimap<std::uint32_t, std::string>::const_iterator next_bookmark_;
  std::map<std::uint32_t, std::string>::const_iterator next_note_;
  std::u16string text_;  // plain characters not yet added, all with text_marks_
  Marks text_marks_ = 0;
};

}  // namespace doc
