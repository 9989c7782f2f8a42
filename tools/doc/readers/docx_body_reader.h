// Reads the block content of one part (the document body, or the notes) into
// model blocks: paragraphs and their roles, runs, links, fields, bookmarks,
// images, text boxes, lists, definition lists and tables.
#pragma once

#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "../model.h"
#include "docx_list_builder.h"
#include "docx_numbering.h"
#include "docx_package.h"
#include "docx_styles.h"
#include "role_blocks.h"
#include "word_fields.h"

namespace doc {

// What all parts of one package share while they are read.
struct DocxReadState {
  DocxPackage& package;
  const DocxStyles& styles;
  DocxNumbering& numbering;
  Document& document;
  std::map<std::string, std::string> image_ids;  // part name -> Document::images key
  int pictures_left_out = 0;  // in no format a book can show, and without a description
};

class DocxBodyReader {
 public:
  DocxBodyReader(DocxReadState& state, const std::string& part_name);

  // The blocks of a container element (w:body, w:footnote, w:tc, w:txbxContent).
  Blocks ReadBlocks(pugi::xml_node container);

 private:
  using Sink = BlockPlacement;
  // A paragraph as read: text segments split by images, page breaks and text
  // boxes, whose content stands where the box is anchored. A heading is not
  // split: its text boxes follow it.
  struct Pieces {
    Blocks blocks;  // Paragraph, Image, PageBreak and text box blocks in reading order
    std::set<std::size_t> text_box_blocks;  // indices into blocks, kept as read
    Inlines current;                        // the text segment being read
    bool text_boxes_after = false;
    Blocks after;            // text box content of a heading, placed after it
    std::string page_label;  // from a page label bookmark
    std::string language;    // the language most of its text is in
    void EndSegment();
  };
  void ReadContainer(pugi::xml_node container, Sink& sink);
  struct ParagraphShape {
    ParagraphRole role;
    int level;  // of a heading
    std::optional<NumberingReference> numbering;
    std::optional<bool> right_to_left;
  };
  ParagraphShape ShapeOf(pugi::xml_node properties, const ParagraphStyleInfo& style) const;
  void ReadParagraph(pugi::xml_node paragraph, Sink& sink);
  void PlaceParagraph(pugi::xml_node properties, const ParagraphShape& shape, Pieces& pieces,
                      Sink& sink);
  void ReadTable(pugi::xml_node table, Sink& sink);
  // A term or description paragraph's blocks, added to the open definition list.
  void PlaceDefinitionPart(ParagraphRole role, Blocks blocks, Sink& sink);
  void ReadInlines(pugi::xml_node parent, const std::string& link, Pieces& pieces);
  void ReadRun(pugi::xml_node run, const std::string& link, Pieces& pieces);
  void ReadRunContent(pugi::xml_node parent, Marks marks, const std::string& link, Pieces& pieces);
  void ReadDrawing(pugi::xml_node drawing, Pieces& pieces);
  void ReadVml(pugi::xml_node picture, Pieces& pieces);
  void ReadTextBoxes(pugi::xml_node shape, Pieces& pieces);
  // The title and data table of a chart (c:chart, cx:chart) from its part, or nothing
  // when the part is missing or holds no data.
  Blocks ReadChart(pugi::xml_node chart, const std::string& alt);
  // The blocks of an imported part (w:altChunk); a format not read is a warning.
  Blocks ReadAltChunk(pugi::xml_node chunk);
  // The Document::images key of an image part named by a relationship (read
  // on first use), or empty when it is external, missing or of no known format.
  std::string ImageIdFor(const std::string& relationship_id);
  // For an SVG picture that runs or reaches outside itself: the key of a copy
  // without those parts (svg_image.h), or empty.
  std::string CleanedSvgIdFor(const std::string& relationship_id);
  void AddImage(const std::string& image_id, const std::string& alt, double width_pt,
                double height_pt, Pieces& pieces);
  std::string LinkFromRelationship(const std::string& id) const;
  // The package part a relationship of this part names, or empty when it is
  // missing, external or outside the package.
  std::string PartNamed(const std::string& relationship_id) const;
  void AddText(const std::string& text, Marks marks, const std::string& link, Pieces& pieces);

  DocxReadState& state_;
  std::string part_name_;
  Relationships relationships_;
  FieldStack fields_;
  Inlines pending_anchors_;         // bookmarks between paragraphs, for the next one
  RunFormat run_base_;              // the formatting runs of the current paragraph start from
  RunLanguages run_languages_;      // the languages runs of the current paragraph start from
  LanguageTally* tally_ = nullptr;  // the current paragraph's characters by language
  int depth_ = 0;
};

}  // namespace doc
