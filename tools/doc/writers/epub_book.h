// An EPUB in the making: the document laid out into chapter files, with what
// navigation and the package document need to know about them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "../model.h"

namespace doc {

struct EpubChapter {
  std::string file;       // e.g. "chapter-001.xhtml", relative to the package folder
  std::string title;      // for the file's <title>
  std::string body;       // XHTML inside <body>, links resolved
  bool is_index = false;  // the printed index: out of the reading order, a landmark
};

struct EpubTocEntry {
  int level;
  std::string text;
  std::string href;  // "chapter-002.xhtml#h-7"
};

struct EpubPage {
  std::string label;
  std::string href;
};

struct EpubImage {
  std::string id;    // manifest id
  std::string file;  // "images/image-001.png"
  std::string media_type;
  const std::string* bytes;
  bool cover = false;
};

struct EpubBook {
  std::string title, language, identifier, modified;
  Direction direction = Direction::kLeftToRight;  // of most of its text
  std::set<std::string> languages;                // the book's and its blocks'
  std::vector<EpubChapter> chapters;
  std::vector<EpubTocEntry> toc;  // never empty
  std::vector<EpubPage> pages;
  std::vector<EpubImage> images;
  const EpubImage* cover = nullptr;  // points into images
};

// Lays the document out: chapters split at top-level headings and kept under
// the size limit, footnotes at the end of the chapter that first cites them,
// endnotes (and notes that nothing cites) in a notes file at the end, the
// printed index in a file of its own after them.
// fallback_title serves when the document has neither a title nor a heading.
EpubBook LayOutEpub(const Document& document, const std::string& fallback_title);

// The attributes of an XHTML file's root element: lang and xml:lang, and
// dir="rtl" for a book that runs right to left.
std::string RootAttributes(const EpubBook& book);

// The largest XHTML file the writer produces, in bytes.
inline constexpr std::size_t kMaxChapterBytes = 300 * 1024;

}  // namespace doc
