/*
 * Turns the book's flat table-of-contents list into a tree and walks it in two ways: NavList
 * writes the nested lists of the EPUB 3 nav document, and NcxPoints writes the navMap of toc.ncx,
 * with Depth supplying the NCX depth. Tree nodes point into book.toc, so a tree is only used while
 * its book is alive. NavDocument also writes the hidden landmarks nav from the cover, the first
 * chapter and the index chapters, and a page-list nav from the book's pages.
 */
#include "epub_navigation.h"

#include <algorithm>

#include "../xml_text.h"

namespace doc {
namespace {

// A node of the heading tree; only the root has a null entry.
struct TocNode {
  const EpubTocEntry* entry = nullptr;
  std::vector<TocNode> children;
};

// Nests the flat heading list: a heading belongs under the nearest earlier
// heading of a higher level, whatever levels are skipped between them.
TocNode BuildTree(const EpubBook& book) {
  TocNode root;
  // Each stack item pairs a level with the last heading opened at that level; the root sits at
  // level 0 and is never popped.
  std::vector<std::pair<int, TocNode*>> stack = {{0, &root}};
  for (const EpubTocEntry& entry : book.toc) {
    while (stack.size() > 1 && stack.back().first >= entry.level) stack.pop_back();
    TocNode* parent = stack.back().second;
    // Here the stack holds only parent and its ancestors, so no stored pointer refers into
    // parent->children when push_back reallocates it.
    parent->children.push_back({&entry, {}});
    stack.push_back({entry.level, &parent->children.back()});
  }
  return root;
}

void NavList(const TocNode& node, std::string& out) {
  out += "<ol>\n";
  for (const TocNode& child : node.children) {
    out += "<li><a href=\"" + XmlEscaped(child.entry->href) + "\">" +
           XmlEscaped(child.entry->text) + "</a>";
    // A leaf gets no inner list, so no empty ol is written.
    if (!child.children.empty()) NavList(child, out);
    out += "</li>\n";
  }
  out += "</ol>\n";
}

int Depth(const TocNode& node) {
  int depth = 0;
  for (const TocNode& child : node.children) depth = std::max(depth, Depth(child));
  // The root adds no level: headings 1 and then 1.1 give a depth of 2.
  return node.entry == nullptr ? depth : depth + 1;
}

// order is shared across the recursion, so playOrder numbers every point 1, 2, 3 in document
// order, parents before their children, and each id reuses that number.
void NcxPoints(const TocNode& node, int& order, std::string& out) {
  for (const TocNode& child : node.children) {
    std::string n = std::to_string(order++);
    out += "<navPoint id=\"nav-" + n + "\" playOrder=\"" + n + "\"><navLabel><text>" +
           XmlEscaped(child.entry->text) + "</text></navLabel><content src=\"" +
           XmlEscaped(child.entry->href) + "\"/>\n";
    // Children are written inside the still-open navPoint, which gives the NCX its nesting.
    NcxPoints(child, order, out);
    out += "</navPoint>\n";
  }
}

}  // namespace

std::string NavDocument(const EpubBook& book) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html "
      "xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"" +
      RootAttributes(book) + ">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
      XmlEscaped(book.title) +
      "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n<body>\n"
      "<nav epub:type=\"toc\" role=\"doc-toc\" id=\"toc\">\n<h1>Contents</h1>\n";
  NavList(BuildTree(book), out);
  out +=
      "</nav>\n<nav epub:type=\"landmarks\" id=\"landmarks\" "
      "hidden=\"hidden\">\n<h2>Landmarks</h2>\n<ol>\n";
  // The cover landmark is written only when the book has a cover, which is also the only case in
  // which cover.xhtml exists.
  if (book.cover != nullptr)
    out += "<li><a epub:type=\"cover\" href=\"cover.xhtml\">Cover</a></li>\n";
  out += "<li><a epub:type=\"toc\" href=\"nav.xhtml#toc\">Contents</a></li>\n";
  // The body matter is taken to begin at the first chapter.
  out += "<li><a epub:type=\"bodymatter\" href=\"" + book.chapters.front().file +
         "\">Start of content</a></li>\n";
  for (const EpubChapter& chapter : book.chapters) {
    // Each index chapter gets its own landmark, labelled with its title.
    if (chapter.is_index)
      out += "<li><a epub:type=\"index\" href=\"" + chapter.file + "\">" +
             XmlEscaped(chapter.title) + "</a></li>\n";
  }
  out += "</ol>\n</nav>\n";
  // A book without pages gets no page-list nav at all.
  if (!book.pages.empty()) {
    out +=
        "<nav epub:type=\"page-list\" id=\"page-list\" hidden=\"hidden\">\n<h2>Pages</h2>\n<ol>\n";
    for (const EpubPage& page : book.pages) {
      out +=
          "<li><a href=\"" + XmlEscaped(page.href) + "\">" + XmlEscaped(page.label) + "</a></li>\n";
    }
    out += "</ol>\n</nav>\n";
  }
  return out + "</body>\n</html>\n";
}

std::string NcxDocument(const EpubBook& book) {
  TocNode tree = BuildTree(book);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ncx "
      "xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
      "version=\"2005-1\" xml:lang=\"" +
      XmlEscaped(book.language) + "\">\n<head>\n<meta name=\"dtb:uid\" content=\"" +
      XmlEscaped(book.identifier) + "\"/>\n<meta name=\"dtb:depth\" content=\"" +
      std::to_string(Depth(tree)) +
      "\"/>\n<meta name=\"dtb:totalPageCount\" content=\"0\"/>\n<meta name=\"dtb:maxPageNumber\" "
      "content=\"0\"/>\n</head>\n<docTitle><text>" +
      XmlEscaped(book.title) + "</text></docTitle>\n<navMap>\n";
  // NCX play order counts from 1.
  int order = 1;
  NcxPoints(tree, order, out);
  return out + "</navMap>\n</ncx>\n";
}

}  // namespace doc
