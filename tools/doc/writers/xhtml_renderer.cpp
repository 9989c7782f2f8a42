/*
 * Turns the document model into XHTML body markup for EPUB. XhtmlRenderer walks blocks with
 * RenderBlock and descends into lists, definition lists and tables. Their items go through
 * RenderContainerBlocks, so a leading paragraph's text sits directly in the li, dd or td.
 * RenderInlines writes inline runs, nesting mark tags and wrapping runs that share a link. Every
 * id it writes is registered in used_ids_ to keep ids distinct, and callers hear of headings,
 * pages, images, note references and internal links through hooks_. AnchorIds and SafeId let a
 * caller know in advance which anchor ids the rendering will use.
 */
#include "xhtml_renderer.h"

#include <algorithm>
#include <cctype>

#include "../model_text.h"
#include "../xml_text.h"
#include "mathml_writer.h"

namespace doc {
namespace {

struct MarkTag {
  Mark mark;
  const char* open;
  const char* close;
};
// Outermost first; a change of marks closes and reopens from the first difference.
constexpr MarkTag kMarkTags[] = {
    {kStrong, "<strong>", "</strong>"},
    {kEmphasis, "<em>", "</em>"},
    {kUnderline, "<u>", "</u>"},
    {kStrike, "<s>", "</s>"},
    {kSmallCaps, "<span class=\"smallcaps\">", "</span>"},
    {kCode, "<code>", "</code>"},
    {kSuperscript, "<sup>", "</sup>"},
    {kSubscript, "<sub>", "</sub>"},
};

// Styles without a case yield null, and the list gets no type attribute.
const char* ListType(ListStyle style) {
  switch (style) {
    case ListStyle::kLowerAlpha:
      return "a";
    case ListStyle::kUpperAlpha:
      return "A";
    case ListStyle::kLowerRoman:
      return "i";
    case ListStyle::kUpperRoman:
      return "I";
    default:
      return nullptr;
  }
}

std::string ToLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Declared ahead because the block and inline walks recurse into each other.
void CollectAnchors(const Blocks& blocks, std::set<std::string>& anchors);

void CollectAnchors(const Inlines& inlines, std::set<std::string>& anchors) {
  for (const Inline& piece : inlines) {
    if (auto* anchor = std::get_if<Anchor>(&piece.content)) {
      anchors.insert(XhtmlRenderer::SafeId(anchor->id));
    }
  }
}

// Finds Anchor inlines in headings, paragraphs, terms and nested blocks, passing each through
// SafeId as RenderInlines does.
void CollectAnchors(const Blocks& blocks, std::set<std::string>& anchors) {
  for (const Block& block : blocks) {
    const auto& c = block.content;
    if (auto* h = std::get_if<Heading>(&c)) CollectAnchors(h->content, anchors);
    if (auto* p = std::get_if<Paragraph>(&c)) CollectAnchors(p->content, anchors);
    if (auto* q = std::get_if<BlockQuote>(&c)) CollectAnchors(q->blocks, anchors);
    if (auto* l = std::get_if<List>(&c)) {
      for (const ListItem& item : l->items) CollectAnchors(item.blocks, anchors);
    }
    if (auto* d = std::get_if<DefinitionList>(&c)) {
      for (const DefinitionItem& item : d->items) {
        CollectAnchors(item.term, anchors);
        CollectAnchors(item.description, anchors);
      }
    }
    if (auto* t = std::get_if<Table>(&c)) {
      for (const TableRow& row : t->rows) {
        for (const TableCell& cell : row.cells) CollectAnchors(cell.blocks, anchors);
      }
    }
  }
}

}  // namespace

// Covers the body blocks and every note's blocks.
std::set<std::string> AnchorIds(const Document& document) {
  std::set<std::string> anchors;
  CollectAnchors(document.blocks, anchors);
  for (const Note& note : document.notes) CollectAnchors(note.blocks, anchors);
  return anchors;
}

bool IsSafeExternalLink(const std::string& address) {
  std::string lower = ToLower(address.substr(0, 8));
  for (const char* scheme : {"http://", "https://", "mailto:", "ftp://", "tel:"}) {
    if (lower.rfind(scheme, 0) == 0) return address.find_first_of(" <>\"") == std::string::npos;
  }
  return false;
}

// Replaces each byte outside letters, digits, -, _ and . with _. It then prefixes "a" when the
// result is empty or does not start with a letter, so "1.2 intro" becomes "a1.2_intro".
std::string XhtmlRenderer::SafeId(const std::string& name) {
  std::string id;
  for (unsigned char c : name) {
    id += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
  }
  if (id.empty() || !std::isalpha(static_cast<unsigned char>(id[0]))) id.insert(0, "a");
  return id;
}

// Registers the id in used_ids_. On a clash it tries wanted-2, wanted-3 and so on, so a second
// "h-3" becomes "h-3-2".
std::string XhtmlRenderer::UniqueId(const std::string& wanted) {
  std::string id = wanted;
  for (int n = 2; !used_ids_.insert(id).second; ++n) id = wanted + "-" + std::to_string(n);
  return id;
}

void XhtmlRenderer::RenderBlocks(const Blocks& blocks, std::string& out) {
  for (const Block& block : blocks) RenderBlock(block, out);
}

void XhtmlRenderer::RenderBlock(const Block& block, std::string& out) {
  const auto& c = block.content;
  if (auto* h = std::get_if<Heading>(&c)) {
    std::string level = std::to_string(std::clamp(h->level, 1, 6));
    // Heading ids follow render order through next_heading_. The hook receives the clamped level
    // and the collapsed plain text.
    std::string id = UniqueId("h-" + std::to_string(next_heading_++));
    if (hooks_.on_heading)
      hooks_.on_heading(std::stoi(level), CollapseSpaces(PlainText(h->content)), id);
    out += "<h" + level + " id=\"" + id + "\"" + context_.Attributes(block) + ">";
    RenderInlines(h->content, out);
    out += "</h" + level + ">\n";
  } else if (auto* p = std::get_if<Paragraph>(&c)) {
    out += "<p" + context_.Attributes(block) + ">";
    RenderInlines(p->content, out);
    out += "</p>\n";
  } else if (auto* q = std::get_if<BlockQuote>(&c)) {
    out += "<blockquote" + context_.Attributes(block) + ">\n";
    // Enter and Leave bracket the nested blocks and must stay paired.
    context_.Enter(block);
    RenderBlocks(q->blocks, out);
    context_.Leave();
    out += "</blockquote>\n";
  } else if (std::holds_alternative<List>(c) || std::holds_alternative<DefinitionList>(c) ||
             std::holds_alternative<Table>(c)) {
    // Attributes are read before Enter, in the same order as the block-quote branch.
    std::string attributes = context_.Attributes(block);
    context_.Enter(block);
    if (auto* l = std::get_if<List>(&c)) RenderList(*l, attributes, out);
    if (auto* d = std::get_if<DefinitionList>(&c)) RenderDefinitionList(*d, attributes, out);
    if (auto* t = std::get_if<Table>(&c)) RenderTable(*t, attributes, out);
    context_.Leave();
  } else if (auto* code = std::get_if<CodeBlock>(&c)) {
    out += "<pre" + context_.Attributes(block) + "><code>";
    AppendXmlEscaped(out, code->text);
    out += "</code></pre>\n";
  } else if (auto* image = std::get_if<Image>(&c)) {
    RenderImage(*image, out);
  } else if (std::holds_alternative<HorizontalRule>(c)) {
    out += "<hr/>\n";
  } else if (auto* page = std::get_if<PageBreak>(&c)) {
    if (page->page_label.empty()) return;
    // "iv" gives page-iv, and a repeat of it gives page-iv-2. An empty label returned above,
    // writing nothing and calling no hook.
    std::string id = UniqueId(SafeId("page-" + page->page_label));
    if (hooks_.on_page) hooks_.on_page(page->page_label, id);
    out += "<span epub:type=\"pagebreak\" role=\"doc-pagebreak\" id=\"" + id + "\" title=\"" +
           XmlEscaped(page->page_label) + "\"></span>\n";
  }
}

void XhtmlRenderer::RenderContainerBlocks(const Blocks& blocks, std::string& out) {
  // Page markers before the text (a page that begins in a table's row) keep
  // it inline, as in the cells around.
  std::size_t first = 0;
  // Leading page markers come first so that the paragraph after them can still render bare.
  while (first < blocks.size() && std::holds_alternative<PageBreak>(blocks[first].content))
    RenderBlock(blocks[first++], out);
  if (first < blocks.size()) {
    // The first paragraph loses its <p>, and its text goes directly into the container;
    // ContainerAttributes moves its attributes onto that element.
    if (auto* p = std::get_if<Paragraph>(&blocks[first].content)) {
      RenderInlines(p->content, out);
      ++first;
    }
  }
  if (first < blocks.size()) out += "\n";
  for (std::size_t i = first; i < blocks.size(); ++i) RenderBlock(blocks[i], out);
}

// Returns the attributes of the first block that is not a page break, when that block is a
// paragraph, since that is the block RenderContainerBlocks renders bare. Otherwise it returns an
// empty string.
std::string XhtmlRenderer::ContainerAttributes(const Blocks& blocks) const {
  for (const Block& block : blocks) {
    if (std::holds_alternative<PageBreak>(block.content)) continue;
    return std::holds_alternative<Paragraph>(block.content) ? context_.Attributes(block) : "";
  }
  return {};
}

void XhtmlRenderer::RenderList(const List& list, const std::string& attributes, std::string& out) {
  if (list.items.empty()) return;
  const char* tag = list.ordered() ? "ol" : "ul";
  out += std::string("<") + tag + attributes;
  // start is written only when numbering does not begin at 1.
  if (list.ordered() && list.start != 1) out += " start=\"" + std::to_string(list.start) + "\"";
  if (const char* type = ListType(list.style)) out += std::string(" type=\"") + type + "\"";
  out += ">\n";
  for (const ListItem& item : list.items) {
    out += "<li" + ContainerAttributes(item.blocks) + ">";
    RenderContainerBlocks(item.blocks, out);
    out += "</li>\n";
  }
  out += std::string("</") + tag + ">\n";
}

// Every group of terms needs a description to be valid XHTML: a list that
// ends on a term without one gets an empty description.
void XhtmlRenderer::RenderDefinitionList(const DefinitionList& list, const std::string& attributes,
                                         std::string& out) {
  if (list.items.empty()) return;
  out += "<dl" + attributes + ">\n";
  for (const DefinitionItem& item : list.items) {
    out += "<dt>";
    RenderInlines(item.term, out);
    out += "</dt>\n";
    // Terms without a description run on to the next dt and share the following dd. For example, A
    // (none) then B (described) gives dt A, dt B, dd. The last item always gets a dd.
    if (item.description.empty() && &item != &list.items.back()) continue;
    out += "<dd" + ContainerAttributes(item.description) + ">";
    RenderContainerBlocks(item.description, out);
    out += "</dd>\n";
  }
  out += "</dl>\n";
}

void XhtmlRenderer::RenderTable(const Table& table, const std::string& attributes,
                                std::string& out) {
  if (table.rows.empty()) return;
  out += "<table" + attributes + ">\n";
  // Leading header rows form thead; the first non-header row opens tbody. Later header rows stay
  // in tbody as th cells, and a table of only header rows ends with </thead>.
  bool in_head = table.rows.front().header;
  out += in_head ? "<thead>\n" : "<tbody>\n";
  for (const TableRow& row : table.rows) {
    if (in_head && !row.header) {
      out += "</thead>\n<tbody>\n";
      in_head = false;
    }
    out += "<tr>";
    const char* cell_tag = row.header ? "th" : "td";
    for (const TableCell& cell : row.cells) {
      out += std::string("<") + cell_tag;
      if (cell.col_span > 1) out += " colspan=\"" + std::to_string(cell.col_span) + "\"";
      if (cell.row_span > 1) out += " rowspan=\"" + std::to_string(cell.row_span) + "\"";
      out += ContainerAttributes(cell.blocks) + ">";
      RenderContainerBlocks(cell.blocks, out);
      out += std::string("</") + cell_tag + ">";
    }
    out += "</tr>\n";
  }
  out += in_head ? "</thead>\n" : "</tbody>\n";
  out += "</table>\n";
}

void XhtmlRenderer::RenderImage(const Image& image, std::string& out) {
  // With no hook or an empty source, the alt text becomes a paragraph, or nothing is written when
  // alt is empty.
  std::string src = hooks_.image_src ? hooks_.image_src(image.image_id) : "";
  if (src.empty()) {
    if (!image.alt.empty())
      out += "<p class=\"image-description\">" + XmlEscaped(image.alt) + "</p>\n";
    return;
  }
  out += "<div class=\"figure\"><img src=\"" + XmlEscaped(src) + "\" alt=\"" +
         XmlEscaped(image.alt) + "\"";
  if (image.width_pt > 0) {
    // Relative to a typical text column of 450 pt, never wider than the screen.
    int percent = std::clamp(static_cast<int>(image.width_pt / 450.0 * 100.0 + 0.5), 5, 100);
    out += " style=\"width: " + std::to_string(percent) + "%\"";
  }
  out += "/></div>\n";
}

void XhtmlRenderer::RenderInlines(const Inlines& inlines, std::string& out) {
  std::size_t i = 0;
  while (i < inlines.size()) {
    // One link over the run of inlines that share its target.
    const std::string& link = inlines[i].link;
    // Inlines are grouped by equal link strings, including empty ones, so unlinked text forms runs
    // too.
    std::size_t end = i;
    while (end < inlines.size() && inlines[end].link == link) ++end;
    std::string href;
    // A # link goes through anchor_href. An external link is used only when IsSafeExternalLink
    // accepts it; otherwise the run renders without <a>.
    if (!link.empty() && link[0] == '#') {
      href = hooks_.anchor_href(link.substr(1));
    } else if (IsSafeExternalLink(link)) {
      href = XmlEscaped(link);
    }
    if (!href.empty()) out += "<a href=\"" + href + "\">";
    Marks open = 0;
    std::vector<const MarkTag*> stack;
    for (; i < end; ++i) {
      const Inline& piece = inlines[i];
      // Note references never get mark tags.
      Marks wanted = std::holds_alternative<NoteRef>(piece.content) ? 0 : piece.marks;
      // Close down to the outermost mark that must change, then open what is missing.
      std::size_t keep = 0;
      while (keep < stack.size() && (wanted & stack[keep]->mark)) ++keep;
      // For example, with strong then em open and only em wanted, strong fails at index 0, so keep
      // is 0. Both tags close and em reopens, which keeps the nesting proper.
      while (stack.size() > keep) {
        out += stack.back()->close;
        open &= ~stack.back()->mark;
        stack.pop_back();
      }
      // Missing marks open in kMarkTags order, so strong always encloses em when both open
      // together.
      for (const MarkTag& tag : kMarkTags) {
        if ((wanted & tag.mark) && !(open & tag.mark)) {
          out += tag.open;
          open |= tag.mark;
          stack.push_back(&tag);
        }
      }
      const auto& c = piece.content;
      if (auto* text = std::get_if<Text>(&c)) {
        AppendXmlEscaped(out, text->text);
      } else if (std::holds_alternative<LineBreak>(c)) {
        out += "<br/>";
      } else if (auto* math = std::get_if<Math>(&c)) {
        AppendMathMl(*math, out);
      } else if (auto* ref = std::get_if<NoteRef>(&c)) {
        // The hook runs only when the run has no href.
        if (hooks_.note_ref && href.empty()) hooks_.note_ref(ref->note_id, out);
      } else if (auto* anchor = std::get_if<Anchor>(&c)) {
        std::string id = SafeId(anchor->id);
        // An id already in used_ids_, from a heading, page marker or earlier anchor, writes no
        // span.
        if (used_ids_.insert(id).second) out += "<span id=\"" + id + "\"></span>";
      }
    }
    // Every mark closes before </a>, so tags never cross the link boundary.
    while (!stack.empty()) {
      out += stack.back()->close;
      stack.pop_back();
    }
    if (!href.empty()) out += "</a>";
  }
}

}  // namespace doc
