// What the PDF reader knows about a document before any layout analysis:
// pages of positioned text lines (each a row of styled spans), images and
// links, plus the outline and the document information.
//
// Coordinates are PDF points with the origin at the top left of the page and
// y growing downwards. Plain values: the passes take and return them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  float CenterX() const { return (x0 + x1) / 2; }
  float CenterY() const { return (y0 + y1) / 2; }
  void Include(const Box& b) {
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
  }
};

// Character style, as read from the font and the drawing.
enum StyleFlag : std::uint8_t {
  kBold = 1 << 0,
  kItalic = 1 << 1,
  kMonospace = 1 << 2,
  kSuperscript = 1 << 3,
  kSubscript = 1 << 4,
};

// A run of characters on one line in one font, size, style and colour.
struct Span {
  std::string text;  // UTF-8; word gaps already turned into single spaces
  Box box;
  float size = 0;  // font size in points
  float baseline = 0;
  std::uint8_t flags = 0;
  std::uint32_t color = 0;  // sRGB, 0xRRGGBB
  std::string link;         // external address, or empty
  int target_page = -1;     // internal link: zero-based page it goes to
  float target_y = 0;       // and the position on that page
  bool SameStyle(const Span& o) const {
    return flags == o.flags && color == o.color && link == o.link && target_page == o.target_page &&
           std::abs(size - o.size) < 0.3f;
  }
};

// One row of text on a baseline. Before reading order, a row split by a wide
// gap is two lines (the gap may be a column gutter or a table rule).
struct Line {
  std::vector<Span> spans;
  Box box;
  float baseline = 0;
  int page = 0;    // zero-based page index
  int column = 0;  // set by reading order: the column of the page it is in

  std::string Text() const;
  // The size, flags and font of most of the line's characters.
  float DominantSize() const;
  bool AllFlags(std::uint8_t flag) const;  // every non-blank character has it
  bool AnyFlag(std::uint8_t flag) const;
};

// A vector drawing's bounds: ruling (table borders, rules), drawn bullets,
// shaded boxes.
struct Shape {
  Box box;
  bool filled = false;
};

struct PageImage {
  Box box;
  std::string media_type;  // "image/jpeg" or "image/png"
  std::string bytes;
  std::string alt;  // what the picture says, when it is a picture of text
};

// A note set at the foot of a page: its marker ("1", "*") and its text.
struct PageNote {
  std::string marker;
  std::vector<Line> lines;
};

// Characters in UTF-8 text.
size_t CharCount(std::string_view text);

// Removes the lines flagged in `taken` (one flag per line), keeping the
// others in order.
void RemoveTakenLines(std::vector<Line>& lines, const std::vector<bool>& taken);

struct Page {
  int index = 0;
  Box box;            // the page's own area (0,0)-(width,height)
  std::string label;  // printed page label, when the document has them
  std::vector<Line> lines;
  std::vector<PageImage> images;
  std::vector<Shape> shapes;
  std::vector<PageNote> notes;
  // No usable text layer (a scan, text in fonts without a usable mapping to
  // characters): its text is recognised from its picture (ocr_pages.h).
  bool needs_recognition = false;
};

struct OutlineEntry {
  std::string title;
  int level = 1;  // 1 for top-level entries
  int page = -1;  // zero-based target page, -1 when none
  float y = -1;   // target position on that page, -1 when unknown
};

struct DocumentInfo {
  std::string title, author, subject, keywords, language;
  // Languages the structure tree declares, with the marked-content pieces
  // each holds (reader/structure_languages.h).
  std::map<std::string, std::size_t> declared_languages;
};

struct PdfContent {
  DocumentInfo info;
  PageImage cover;  // the first page, rendered
  std::vector<OutlineEntry> outline;
  std::vector<Page> pages;
};

}  // namespace pdf
