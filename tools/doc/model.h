// The document model: what every reader builds and every writer reads.
//
// Plain values with UTF-8 text. A reader fills a Document; a writer only reads
// it and never knows where it came from. Recursive containers (block quotes,
// list items, descriptions, table cells, notes) hold Blocks, so lists nest
// and tables nest.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "math.h"

namespace doc {

// ---------------------------------------------------------------- inlines

// Character formatting, combined as bit flags on each inline.
enum Mark : std::uint16_t {
  kEmphasis = 1 << 0,
  kStrong = 1 << 1,
  kUnderline = 1 << 2,
  kStrike = 1 << 3,
  kSuperscript = 1 << 4,
  kSubscript = 1 << 5,
  kSmallCaps = 1 << 6,
  kCode = 1 << 7,
};
using Marks = std::uint16_t;

struct Text {
  std::string text;
};
struct LineBreak {};
// A reference to Document::notes by Note::id.
struct NoteRef {
  std::string note_id;
};
// A link target inside the document (a bookmark); links name it as "#id".
struct Anchor {
  std::string id;
};

// One piece of a paragraph. Runs are flat: formatting is a set of marks and a
// link target, and consecutive inlines with the same link form one link. An
// equation (math.h) is one piece, whatever its size.
struct Inline {
  std::variant<Text, LineBreak, NoteRef, Anchor, Math> content;
  Marks marks = 0;
  // Empty, an absolute address ("https://…", "mailto:…"), or "#anchor-id".
  std::string link;
};
using Inlines = std::vector<Inline>;

inline Inline MakeText(std::string text, Marks marks = 0, std::string link = {}) {
  return Inline{Text{std::move(text)}, marks, std::move(link)};
}

// ---------------------------------------------------------------- blocks

struct Block;
using Blocks = std::vector<Block>;

struct Heading {
  int level = 1;  // 1 to 6
  Inlines content;
};
struct Paragraph {
  Inlines content;
};
struct BlockQuote {
  Blocks blocks;
};

enum class ListStyle { kBullet, kDecimal, kLowerAlpha, kUpperAlpha, kLowerRoman, kUpperRoman };
struct ListItem {
  Blocks blocks;  // usually one Paragraph, then any nested List
};
struct List {
  ListStyle style = ListStyle::kBullet;
  int start = 1;  // first number of an ordered list
  std::vector<ListItem> items;
  bool ordered() const { return style != ListStyle::kBullet; }
};

// A definition list: terms, each with its description. A term whose
// description is empty shares the next item's description (several terms,
// one description).
struct DefinitionItem {
  Inlines term;
  Blocks description;
};
struct DefinitionList {
  std::vector<DefinitionItem> items;
};

struct TableCell {
  Blocks blocks;
  int col_span = 1;
  int row_span = 1;  // a cell merged downwards; the rows below carry no cell for it
};
struct TableRow {
  std::vector<TableCell> cells;
  bool header = false;  // header rows come first
};
struct Table {
  std::vector<TableRow> rows;
};

struct CodeBlock {
  std::string text;  // lines joined with '\n'
};

// An image kept in Document::images under image_id.
struct Image {
  std::string image_id;
  std::string alt;
  double width_pt = 0;  // 0 when unknown
  double height_pt = 0;
};

struct HorizontalRule {};

// The start of a printed page; page_label is its label ("iv", "12") when known.
struct PageBreak {
  std::string page_label;
};

// Which way a block's text runs. kAuto: as most of its letters run (the
// writers decide from the text).
enum class Direction : std::uint8_t { kAuto, kLeftToRight, kRightToLeft };

struct Block {
  std::variant<Heading, Paragraph, BlockQuote, List, DefinitionList, Table, CodeBlock, Image,
               HorizontalRule, PageBreak>
      content;
  // BCP 47 tag of the block's language; empty: the enclosing block's, or
  // the document's.
  std::string language = {};
  Direction direction = Direction::kAuto;
};

// ---------------------------------------------------------------- notes

enum class NoteKind { kFootnote, kEndnote };
struct Note {
  std::string id;  // unique within the document
  NoteKind kind = NoteKind::kFootnote;
  Blocks blocks;
};

// ---------------------------------------------------------------- document

struct ImageData {
  std::string media_type;  // "image/png", "image/jpeg", "image/gif", "image/svg+xml"
  std::string bytes;
};

struct Metadata {
  std::string title;
  std::vector<std::string> authors;
  std::string language;  // BCP 47, e.g. "en-GB"
  std::string subject;
  std::vector<std::string> keywords;
  std::string description;
  std::string date;            // as written by the source, ideally ISO 8601
  std::string identifier;      // empty: writers derive one from the content
  std::string cover_image_id;  // key into Document::images, or empty
};

struct Document {
  Metadata metadata;
  Blocks blocks;
  // A printed index: kept out of the reading order; its page numbers link
  // into the text.
  Blocks index;
  std::vector<Note> notes;
  std::map<std::string, ImageData> images;
  // What the reader left out on purpose or could not carry, one line each,
  // for the tools to report ("2 comments are not part of the text").
  std::vector<std::string> warnings;
};

}  // namespace doc
