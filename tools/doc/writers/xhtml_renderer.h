// Renders model blocks as XHTML 5 (the EPUB and HTML writers share it): real
// h1-h6, p, ul/ol/li, pre, table/tr/th/td, blockquote, img with alt text.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "../model.h"
#include "block_context.h"

namespace doc {

class XhtmlRenderer {
 public:
  // What the renderer asks of the writer that places the output in files.
  struct Hooks {
    // The href of an anchor inside the document, ready for an attribute (the
    // renderer does not escape it); empty drops the link.
    std::function<std::string(const std::string& anchor_id)> anchor_href;
    // The src of an image; empty shows the image's alt text instead.
    std::function<std::string(const std::string& image_id)> image_src;
    // Appends the markup of a note reference.
    std::function<void(const std::string& note_id, std::string& out)> note_ref;
    // Told about each heading: level, plain text and the id it got.
    std::function<void(int level, const std::string& text, const std::string& id)> on_heading;
    // Told about each labelled page break and the id it got.
    std::function<void(const std::string& label, const std::string& id)> on_page;
  };

  // `context`: the direction and language of the element around the output
  // (the document's), which the blocks state only where theirs differ.
  explicit XhtmlRenderer(Hooks hooks, BlockContext context = {Direction::kLeftToRight, ""})
      : hooks_(std::move(hooks)), context_(std::move(context)) {}

  void RenderBlocks(const Blocks& blocks, std::string& out);
  void RenderBlock(const Block& block, std::string& out);
  void RenderInlines(const Inlines& inlines, std::string& out);

  // An id safe for XML, unique among the ids this renderer handed out.
  std::string UniqueId(const std::string& wanted);

  // An XML-safe form of an anchor name, the same at the anchor and its links.
  static std::string SafeId(const std::string& name);

 private:
  // `attributes`: the element's direction and language (BlockContext).
  void RenderList(const List& list, const std::string& attributes, std::string& out);
  void RenderDefinitionList(const DefinitionList& list, const std::string& attributes,
                            std::string& out);
  void RenderTable(const Table& table, const std::string& attributes, std::string& out);
  void RenderImage(const Image& image, std::string& out);
  // Blocks of a list item or table cell: a lone first paragraph goes inline.
  void RenderContainerBlocks(const Blocks& blocks, std::string& out);
  // The attributes of the element holding `blocks`, whose first paragraph
  // goes inline in it: that paragraph's direction and language.
  std::string ContainerAttributes(const Blocks& blocks) const;

  Hooks hooks_;
  BlockContext context_;
  std::set<std::string> used_ids_;
  int next_heading_ = 1;
};

// The ids (in SafeId form) of every anchor in the document and its notes.
std::set<std::string> AnchorIds(const Document& document);

// True for the link schemes a reading system may follow (http, https, mailto, ftp, tel).
bool IsSafeExternalLink(const std::string& address);

}  // namespace doc
