/*
 * Turns an HTML page into the document model in one pass over its parsed tree. ReadHtml decodes
 * the bytes, parses them, reads the metadata from the head and finds the notes, then has an
 * HtmlReader gather the ids that links point at before walking the tree. The walk recurses through
 * Walk, WalkElement and WalkChildren, passing an InlineStyle down by value and writing into a
 * Flow: a paragraph in progress plus a sink of finished blocks, one Flow per container (page, list
 * item, cell, quote, note). Notes are read last, once the body has cited them all, and one element
 * counter spans the whole document.
 */
#include "html_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "../base64.h"
#include "../doc_error.h"
#include "../image_info.h"
#include "../model_text.h"
#include "block_sink.h"
#include "code_page.h"
#include "docx_numbering.h"
#include "docx_styles.h"
#include "html_charset.h"
#include "html_node.h"
#include "html_notes.h"
#include "html_tree.h"
#include "paragraph_pieces.h"
#include "reader_limits.h"
#include "table_columns.h"
#include "word_html_lists.h"

namespace doc {
namespace {

// The tree is no deeper than the page's tags (see HtmlTree) and the few
// elements the parser adds; this guards the reader's recursion.
constexpr int kMaxDepth = 2 * static_cast<int>(kMaxHtmlDepth);
// Upper bound for colspan, rowspan and col span. For example colspan="5000" becomes 1000, and a
// missing or non-numeric value (atoi gives 0) becomes 1.
constexpr int kMaxSpan = 1000;

// Compares exactly, with no change of case.
bool IsOneOf(const std::string& tag, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return tag == name; });
}

// Elements whose content is not text of the page.
bool IsSkipped(const std::string& tag) {
  return IsOneOf(tag, {"head", "script", "style", "template", "noscript", "select", "textarea",
                       "input", "button", "iframe", "object", "embed", "audio", "video", "canvas",
                       "svg", "map", "title", "xml"});
}

// Elements that stand apart from the text around them.
bool IsBlockElement(const std::string& tag) {
  return IsOneOf(tag,
                 {"p",        "div",     "center",  "address",   "section", "article",    "main",
                  "header",   "footer",  "nav",     "aside",     "figure",  "figcaption", "form",
                  "fieldset", "legend",  "details", "summary",   "body",    "li",         "dd",
                  "dt",       "caption", "hgroup",  "blockquote"});
}

// The mark an inline tag adds. Tags not listed add none, so a span passes its children the marks
// it inherited.
Marks MarksOfTag(const std::string& tag) {
  if (tag == "b" || tag == "strong") return kStrong;
  if (tag == "i" || tag == "em" || tag == "cite" || tag == "dfn" || tag == "var") return kEmphasis;
  if (tag == "u" || tag == "ins") return kUnderline;
  if (tag == "s" || tag == "strike" || tag == "del") return kStrike;
  if (tag == "sup") return kSuperscript;
  if (tag == "sub") return kSubscript;
  if (tag == "code" || tag == "tt" || tag == "kbd" || tag == "samp") return kCode;
  return 0;
}

// Marks as a style attribute sets and clears them.
Marks StyledMarks(const GumboNode* element, Marks marks) {
  std::string weight = StyleProperty(element, "font-weight");
  if (weight == "bold" || weight == "bolder" || std::atoi(weight.c_str()) >= 600) marks |= kStrong;
  if (weight == "normal" || weight == "lighter") marks &= ~kStrong;
  std::string font_style = StyleProperty(element, "font-style");
  if (font_style == "italic" || font_style == "oblique") marks |= kEmphasis;
  if (font_style == "normal") marks &= ~kEmphasis;
  std::string decoration =
      StyleProperty(element, "text-decoration") + StyleProperty(element, "text-decoration-line");
  if (decoration.find("underline") != std::string::npos) marks |= kUnderline;
  if (decoration.find("line-through") != std::string::npos) marks |= kStrike;
  std::string vertical = StyleProperty(element, "vertical-align");
  if (vertical == "super") marks |= kSuperscript;
  if (vertical == "sub") marks |= kSubscript;
  if (StyleProperty(element, "font-variant") == "small-caps") marks |= kSmallCaps;
  std::string family = StyleProperty(element, "font-family");
  std::string face(Attribute(element, "face"));
  if (IsMonospaceFont(family) || IsMonospaceFont(face) || family == "monospace") marks |= kCode;
  return marks;
}

// Any one of these four is enough. WalkElement then drops the element with everything inside it.
bool IsHidden(const GumboNode* element) {
  return StyleProperty(element, "display") == "none" ||
         StyleProperty(element, "mso-hide") == "all" ||
         StyleProperty(element, "visibility") == "hidden" ||
         gumbo_get_attribute(&element->v.element.attributes, "hidden") != nullptr;
}

// A link target a book can follow: an address on the web or mail, or a
// place in the page. Links to files beside the page lead nowhere.
std::string LinkTarget(std::string_view href) {
  std::string target(href);
  target.erase(0, target.find_first_not_of(" \t\r\n"));
  std::string lower = target;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
      lower.rfind("mailto:", 0) == 0 || lower.rfind("ftp://", 0) == 0)
    return target;
  if (target.size() > 1 && target[0] == '#') return target;
  return {};
}

// The document node keeps its children in a different union member than elements do, so only
// document and element nodes may be passed here.
const GumboVector& Children(const GumboNode* node) {
  return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

template <typename Visit>
void ForEachChild(const GumboNode* node, Visit&& visit) {
  const GumboVector& children = Children(node);
  for (unsigned i = 0; i < children.length; ++i)
    visit(static_cast<const GumboNode*>(children.data[i]));
}

// Converts at 96 pixels to 72 points, so "200" gives 150. Zero, a negative value, anything from
// 100000 up, or no value at all gives 0, which stands for no size given.
double PixelsToPoints(std::string_view value) {
  double pixels = std::atof(std::string(value).c_str());
  return pixels > 0 && pixels < 100000 ? pixels * 0.75 : 0;
}

// Each element copies the style it received and changes only its copy, so a mark or link ends
// together with the element that set it.
struct InlineStyle {
  Marks marks = 0;
  std::string link;
  bool preformatted = false;
};

// A container being read: its paragraph in progress and the blocks before.
struct Flow {
  Flow(DocxNumbering& numbering, Metadata& metadata) : sink(numbering, metadata) {}
  BlockSink sink;
  ParagraphPieces paragraph;
  ParagraphShape shape;
};

// One reader per page. The numbering, the link targets, the note ids and the element count are
// shared by every container it reads.
class HtmlReader {
 public:
  HtmlReader(const std::string& display_name, Document& document, const HtmlNotes& notes)
      : display_name_(display_name), document_(document), notes_(notes) {}

  Blocks ReadBlocks(const GumboNode* container, int depth);
  void ReadNotes();
  void CollectLinkTargets(const GumboNode* root);

 private:
  void Walk(const GumboNode* node, Flow& flow, const InlineStyle& style, int depth);
  void WalkChildren(const GumboNode* node, Flow& flow, const InlineStyle& style, int depth);
  void WalkElement(const GumboNode* element, Flow& flow, const InlineStyle& style, int depth);
  void ReadBlockElement(const GumboNode* element, const ParagraphShape& shape, Flow& flow,
                        const InlineStyle& style, int depth);
  ParagraphShape ShapeOf(const GumboNode* element, const std::string& tag);
  void EndParagraph(Flow& flow);
  void AddText(Flow& flow, std::string_view text, const InlineStyle& style);
  void AddInline(Flow& flow, Inline piece);
  void AddImage(const GumboNode* image, Flow& flow);
  void ReadList(const GumboNode* list, const std::string& tag, Flow& flow, int depth);
  Block ReadDefinitionList(const GumboNode* list, int depth);
  void ReadTable(const GumboNode* table, Flow& flow, int depth);
  void Count();

  std::string display_name_;
  Document& document_;
  const HtmlNotes& notes_;
  DocxNumbering numbering_;
  // Holds a reference to numbering_, which is declared first and so is built first.
  WordHtmlLists word_lists_{numbering_};
  // Ids without their '#'. Only elements with one of these ids get an Anchor.
  std::set<std::string> link_targets_;
  std::vector<const HtmlNotes::Found*> cited_;   // in order of first citation
  // Note ids are numbered from the size of this map, so footnotes and endnotes share one count: a
  // footnote cited first becomes "fn1", and an endnote cited next becomes "en2".
  std::map<std::string, std::string> note_ids_;  // note key -> Note::id
  std::size_t elements_ = 0;
  int images_ = 0;
  // True while ReadNotes reads the note bodies.
  bool in_note_ = false;
};

// Called once for each paragraph, inline piece, text run the paragraph reports as added, image,
// list item, term or description, and table cell. It throws once the total passes
// kMaxModelElements.
void HtmlReader::Count() {
  if (++elements_ > kMaxModelElements) {
    throw DocError(ExitCode::kBadInput,
                   display_name_ + ": has more paragraphs, runs and cells than any real document");
  }
}

// Uses an explicit stack rather than recursion, so the nesting limit does not apply here. For
// href="#top" the target stored is "top".
void HtmlReader::CollectLinkTargets(const GumboNode* root) {
  std::vector<const GumboNode*> pending{root};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (!IsElement(node)) continue;
    std::string target = LinkTarget(Attribute(node, "href"));
    if (target.size() > 1 && target[0] == '#') link_targets_.insert(target.substr(1));
    ForEachChild(node, [&](const GumboNode* child) { pending.push_back(child); });
  }
}

// The depth is passed straight on, so nested containers all count toward the same kMaxDepth.
Blocks HtmlReader::ReadBlocks(const GumboNode* container, int depth) {
  Flow flow(numbering_, document_.metadata);
  WalkChildren(container, flow, InlineStyle{}, depth);
  EndParagraph(flow);
  return flow.sink.Take();
}

// Checked before any child is read. Each child is walked one level deeper.
void HtmlReader::WalkChildren(const GumboNode* node, Flow& flow, const InlineStyle& style,
                              int depth) {
  if (depth > kMaxDepth) {
    throw DocError(ExitCode::kBadInput,
                   display_name_ + ": the page nests its elements deeper than any real page");
  }
  ForEachChild(node, [&](const GumboNode* child) { Walk(child, flow, style, depth + 1); });
}

// Text, white space and CDATA become text. Comments and every other node type are ignored.
void HtmlReader::Walk(const GumboNode* node, Flow& flow, const InlineStyle& style, int depth) {
  switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
      AddText(flow, node->v.text.text, style);
      return;
    case GUMBO_NODE_ELEMENT:
      WalkElement(node, flow, style, depth);
      return;
    default:
      return;
  }
}

void HtmlReader::WalkElement(const GumboNode* element, Flow& flow, const InlineStyle& style,
                             int depth) {
  std::string tag = TagName(element);
  // Note containers are left out of the text in place. Their content is read later, through
  // ReadNotes.
  if (IsSkipped(tag) || IsHidden(element) || notes_.IsNoteContainer(element)) return;
  // Word writes the numbers of its list paragraphs as text for other
  // browsers; the list is rebuilt from the paragraphs instead. A heading's
  // number stays, as it is part of what the heading says.
  if (IsWordListMarker(element) && flow.shape.role != ParagraphRole::kHeading) return;
  // Inside a note body, such elements are dropped, together with their content, before the note
  // lookup below runs.
  if (in_note_ && HtmlNotes::IsReferenceOrBacklink(element)) return;
  if (const HtmlNotes::Found* note = notes_.NoteOf(element)) {
    // Only the first citation of a note gives it an id and adds it to cited_. Later citations
    // reuse the same id. Either way, the reference element's own content is not read.
    auto [id, added] = note_ids_.emplace(note->key, "");
    if (added) {
      id->second =
          (note->kind == NoteKind::kEndnote ? "en" : "fn") + std::to_string(note_ids_.size());
      cited_.push_back(note);
    }
    // The reference carries no marks but does keep the link it sits in.
    AddInline(flow, Inline{NoteRef{id->second}, 0, style.link});
    return;
  }
  std::string id(Attribute(element, "id"));
  // An anchor is placed only where a link points, before the element's own content. For an a
  // element the name attribute stands in when there is no id.
  if (id.empty() && tag == "a") id = Attribute(element, "name");
  if (!id.empty() && link_targets_.count(id)) AddInline(flow, Inline{Anchor{id}, 0, {}});

  if (tag == "br") {
    AddInline(flow, Inline{LineBreak{}, style.marks, style.link});
  } else if (tag == "img") {
    AddImage(element, flow);
  } else if (tag == "hr") {
    // Ending the paragraph first keeps the rule between the text before it and the text after it.
    EndParagraph(flow);
    flow.sink.Add(Block{HorizontalRule{}});
  } else if (tag == "pre" || tag == "listing" || tag == "xmp" || tag == "plaintext") {
    // Preformatted text keeps its white space. ShapeOf is not used here, so Word classes on a pre
    // element have no effect.
    InlineStyle code = style;
    code.preformatted = true;
    ParagraphShape shape;
    shape.role = ParagraphRole::kCode;
    ReadBlockElement(element, shape, flow, code, depth);
  } else if (tag == "ul" || tag == "ol" || tag == "menu" || tag == "dir") {
    EndParagraph(flow);
    ReadList(element, tag, flow, depth);
  } else if (tag == "dl") {
    EndParagraph(flow);
    flow.sink.Add(ReadDefinitionList(element, depth));
  } else if (tag == "table") {
    EndParagraph(flow);
    ReadTable(element, flow, depth);
  } else if (tag == "blockquote") {
    EndParagraph(flow);
    // Blockquote is caught here before the general block branch below. A quote that yields no
    // blocks is dropped.
    Blocks quoted = ReadBlocks(element, depth);
    if (!quoted.empty()) flow.sink.Add(Block{BlockQuote{std::move(quoted)}});
  } else if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6') {
    // The kHeading role and the level replace whatever ShapeOf chose, so a title class on an h1 is
    // ignored. Setting list to 0 keeps a heading Word numbered as a list item a heading.
    ParagraphShape heading = ShapeOf(element, tag);
    heading.role = ParagraphRole::kHeading;
    heading.heading_level = tag[1] - '0';
    heading.list = 0;
    ReadBlockElement(element, heading, flow, style, depth);
  } else if (IsBlockElement(tag)) {
    ReadBlockElement(element, ShapeOf(element, tag), flow, style, depth);
  } else {
    // Marks from the tag are applied first and the element's style after, so the style wins. A
    // link whose target is not usable leaves the outer link in force.
    InlineStyle inner = style;
    inner.marks = StyledMarks(element, style.marks | MarksOfTag(tag));
    if (tag == "a") {
      std::string target = LinkTarget(Attribute(element, "href"));
      if (!target.empty()) inner.link = target;
    }
    WalkChildren(element, flow, inner, depth);
  }
}

// Only p, div and tags beginning with 'h' are looked at. Every other block gets the default shape.
// A Word list paragraph takes its list and level from word_lists_.
ParagraphShape HtmlReader::ShapeOf(const GumboNode* element, const std::string& tag) {
  ParagraphShape shape;
  if (tag != "p" && tag != "div" && tag.front() != 'h') return shape;
  if (HasClass(element, "MsoTitle") || HasClass(element, "Title")) {
    shape.role = ParagraphRole::kTitle;
  } else if (HasClass(element, "MsoQuote") || HasClass(element, "MsoIntenseQuote")) {
    shape.role = ParagraphRole::kQuote;
  }
  if (std::optional<WordListItem> item = word_lists_.ItemOf(element)) {
    shape.list = item->list;
    shape.list_level = item->level;
  }
  return shape;
}

// The paragraph is ended before and after, so the element's text never merges with its neighbours.
// The outer shape is saved and restored because nested block elements replace flow.shape while
// they are read.
void HtmlReader::ReadBlockElement(const GumboNode* element, const ParagraphShape& shape, Flow& flow,
                                  const InlineStyle& style, int depth) {
  EndParagraph(flow);
  ParagraphShape outer = flow.shape;
  flow.shape = shape;
  InlineStyle inner = style;
  inner.marks = StyledMarks(element, style.marks);
  WalkChildren(element, flow, inner, depth);
  EndParagraph(flow);
  flow.shape = outer;
}

// An empty paragraph adds nothing, so empty block elements leave no block behind. The paragraph
// counts once, however many pieces it was split into.
void HtmlReader::EndParagraph(Flow& flow) {
  if (flow.paragraph.empty()) return;
  Blocks pieces = flow.paragraph.Take();
  // White space at a paragraph's ends is not shown.
  for (Block& piece : pieces) {
    auto* p = std::get_if<Paragraph>(&piece.content);
    if (p == nullptr || flow.shape.role == ParagraphRole::kCode) continue;
    if (auto* last = p->content.empty() ? nullptr : std::get_if<Text>(&p->content.back().content))
      last->text.erase(last->text.find_last_not_of(' ') + 1);
  }
  Count();
  flow.sink.AddParagraph(std::move(pieces), flow.shape);
}

// Preformatted text goes in untouched. Count runs only when the paragraph's AddText returns true.
void HtmlReader::AddText(Flow& flow, std::string_view text, const InlineStyle& style) {
  if (style.preformatted) {
    if (flow.paragraph.AddText(text, style.marks, style.link)) Count();
    return;
  }
  // Runs of white space show as one space, and none at a paragraph's start.
  const Inlines& current = flow.paragraph.current();
  // A paragraph's start, a line break, or text that ends in a space all count as coming after a
  // space. For example, if the current text ends in "word " and the new text is "\n  next", only
  // "next" is added.
  bool after_space = current.empty();
  if (!current.empty()) {
    if (auto* last = std::get_if<Text>(&current.back().content))
      after_space = !last->text.empty() && last->text.back() == ' ';
    else
      after_space = std::holds_alternative<LineBreak>(current.back().content);
  }
  std::string collapsed;
  for (char c : text) {
    bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    if (space && after_space) continue;
    collapsed += space ? ' ' : c;
    after_space = space;
  }
  if (flow.paragraph.AddText(collapsed, style.marks, style.link)) Count();
}

void HtmlReader::AddInline(Flow& flow, Inline piece) {
  Count();
  flow.paragraph.AddInline(std::move(piece));
}

// The alt text falls back to the title. A picture whose bytes fail to decode or whose type is not
// recognised keeps only its alt text. A picture with neither bytes nor text adds nothing, and one
// that breaks the size limits throws.
void HtmlReader::AddImage(const GumboNode* image, Flow& flow) {
  std::string alt(Attribute(image, "alt"));
  if (alt.empty()) alt = Attribute(image, "title");
  std::string_view source = Attribute(image, "src");
  std::string id;
  // Only pictures the page carries itself: data:image/png;base64,...
  std::size_t comma = source.find(',');
  // Needs "data:" at the start and ";base64" before the first comma, as in
  // "data:image/png;base64,...". Anything else, such as a file path or a web address, is never
  // fetched.
  if (source.rfind("data:", 0) == 0 && comma != std::string_view::npos &&
      source.substr(0, comma).find(";base64") != std::string_view::npos) {
    std::optional<std::string> bytes = DecodeBase64(source.substr(comma + 1));
    ImageInfo info = bytes ? InspectImage(*bytes) : ImageInfo{};
    if (bytes && !info.media_type.empty()) {
      std::string too_large = ImageTooLarge(*bytes, info);
      if (!too_large.empty()) {
        throw DocError(ExitCode::kBadInput,
                       display_name_ + ": has a picture that is too large (" + too_large + ")");
      }
      // Ids run html-image-1, html-image-2, and so on, in reading order.
      id = "html-image-" + std::to_string(++images_);
      document_.images[id] = ImageData{info.media_type, std::move(*bytes)};
    }
  }
  if (id.empty() && alt.empty()) return;
  Count();
  flow.paragraph.AddBlock(Block{Image{id, alt, PixelsToPoints(Attribute(image, "width")),
                                      PixelsToPoints(Attribute(image, "height"))}});
}

// The type attribute is read only for ol, and its letters are case-sensitive. start is clamped to
// the range 0 to 2^30, so a non-numeric start gives 0.
void HtmlReader::ReadList(const GumboNode* list_node, const std::string& tag, Flow& flow,
                          int depth) {
  List list;
  if (tag == "ol") {
    std::string_view type = Attribute(list_node, "type");
    list.style = type == "a"   ? ListStyle::kLowerAlpha
                 : type == "A" ? ListStyle::kUpperAlpha
                 : type == "i" ? ListStyle::kLowerRoman
                 : type == "I" ? ListStyle::kUpperRoman
                               : ListStyle::kDecimal;
    std::string_view start = Attribute(list_node, "start");
    if (!start.empty()) list.start = std::clamp(std::atoi(std::string(start).c_str()), 0, 1 << 30);
  }
  // Each li is read as a container of its own. Any other child is read into a Flow of its own and
  // goes to the item before it. White space between items collapses to nothing at a paragraph's
  // start, so it adds nothing.
  ForEachChild(list_node, [&](const GumboNode* child) {
    if (TagName(child) == "li") {
      Count();
      list.items.push_back(ListItem{ReadBlocks(child, depth + 1)});
      return;
    }
    // Anything else in a list belongs to the item before it.
    Flow stray(numbering_, document_.metadata);
    Walk(child, stray, InlineStyle{}, depth + 1);
    EndParagraph(stray);
    Blocks blocks = stray.sink.Take();
    if (blocks.empty()) return;
    if (list.items.empty()) list.items.emplace_back();
    for (Block& block : blocks) list.items.back().blocks.push_back(std::move(block));
  });
  // Headings numbered as an outline (LibreOffice writes them as items of
  // nested lists) are headings, not list items.
  bool headings_only = !list.items.empty();
  for (const ListItem& item : list.items) {
    for (const Block& block : item.blocks)
      headings_only = headings_only && std::holds_alternative<Heading>(block.content);
  }
  if (!headings_only) {
    flow.sink.Add(Block{std::move(list)});
    return;
  }
  for (ListItem& item : list.items) {
    for (Block& block : item.blocks) flow.sink.Add(std::move(block));
  }
}

// Paragraphs of a dt join into one term, separated by line breaks. Other blocks in a dt are
// dropped. A dd adds to the last item, or to a new empty one if no dt came before it. Children
// other than dt and dd are ignored.
Block HtmlReader::ReadDefinitionList(const GumboNode* list_node, int depth) {
  DefinitionList list;
  ForEachChild(list_node, [&](const GumboNode* child) {
    std::string tag = TagName(child);
    if (tag != "dt" && tag != "dd") return;
    Count();
    Blocks blocks = ReadBlocks(child, depth + 1);
    if (tag == "dt") {
      DefinitionItem& item = list.items.emplace_back();
      for (Block& block : blocks) {
        if (auto* p = std::get_if<Paragraph>(&block.content)) {
          if (!item.term.empty()) item.term.push_back(Inline{LineBreak{}, 0, {}});
          for (Inline& piece : p->content) item.term.push_back(std::move(piece));
        }
      }
      return;
    }
    if (list.items.empty()) list.items.emplace_back();
    for (Block& block : blocks) list.items.back().description.push_back(std::move(block));
  });
  return Block{std::move(list)};
}

// Rows are taken from tr elements directly under the table or inside thead, tbody and tfoot. Cells
// are read two levels deeper (row, then cell). A caption's blocks go into the outer flow, before
// the table.
void HtmlReader::ReadTable(const GumboNode* table_node, Flow& flow, int depth) {
  Table table;
  auto read_row = [&](const GumboNode* row_node, bool in_head) {
    TableRow row;
    bool all_header = true;
    ForEachChild(row_node, [&](const GumboNode* cell_node) {
      std::string tag = TagName(cell_node);
      if (tag != "td" && tag != "th") return;
      all_header = all_header && tag == "th";
      Count();
      TableCell cell;
      cell.blocks = ReadBlocks(cell_node, depth + 2);
      cell.col_span =
          std::clamp(std::atoi(std::string(Attribute(cell_node, "colspan")).c_str()), 1, kMaxSpan);
      cell.row_span =
          std::clamp(std::atoi(std::string(Attribute(cell_node, "rowspan")).c_str()), 1, kMaxSpan);
      row.cells.push_back(std::move(cell));
    });
    // Rows with no td or th cells are dropped.
    if (row.cells.empty()) return;
    // Header rows come first: a head section, or rows of header cells alone.
    bool leading = std::all_of(table.rows.begin(), table.rows.end(),
                               [](const TableRow& r) { return r.header; });
    row.header = leading && (in_head || all_header);
    table.rows.push_back(std::move(row));
  };
  std::vector<bool> zero_width;  // by grid column, as <col> elements give widths
  auto read_column = [&](const GumboNode* column) {
    std::string width(Attribute(column, "width"));
    int span = std::clamp(std::atoi(std::string(Attribute(column, "span")).c_str()), 1, kMaxSpan);
    // "0" and "0px" count as zero. An empty width, "10" and "0.5" do not.
    bool zero = !width.empty() && std::atof(width.c_str()) == 0 && width[0] == '0';
    // A col with span="3" fills three grid columns.
    zero_width.insert(zero_width.end(), static_cast<std::size_t>(span), zero);
  };
  ForEachChild(table_node, [&](const GumboNode* part) {
    std::string tag = TagName(part);
    if (tag == "col") {
      read_column(part);
    } else if (tag == "colgroup") {
      ForEachChild(part, [&](const GumboNode* column) {
        if (TagName(column) == "col") read_column(column);
      });
    } else if (tag == "caption") {
      for (Block& block : ReadBlocks(part, depth + 1)) flow.sink.Add(std::move(block));
    } else if (tag == "tr") {
      read_row(part, false);
    } else if (tag == "thead" || tag == "tbody" || tag == "tfoot") {
      ForEachChild(part, [&](const GumboNode* row) {
        if (TagName(row) == "tr") read_row(row, tag == "thead");
      });
    }
  });
  // A table with a single row has no header row.
  if (table.rows.size() == 1) table.rows[0].header = false;
  DropEmptyColumns(table, zero_width);
  if (!table.rows.empty()) flow.sink.Add(Block{std::move(table)});
}

// The loop uses an index, because reading one note can cite further notes and push onto cited_,
// which would invalidate iterators. Notes join document_.notes in the order they were first cited,
// each under the id it got when it was cited.
void HtmlReader::ReadNotes() {
  in_note_ = true;
  // Notes may cite further notes, which join the list as they are found.
  for (std::size_t i = 0; i < cited_.size(); ++i) {
    const HtmlNotes::Found* note = cited_[i];
    Blocks blocks = ReadBlocks(note->content, 1);
    document_.notes.push_back(Note{note_ids_[note->key], note->kind, std::move(blocks)});
  }
  in_note_ = false;
}

// Title, authors, description and language from the page's head.
void ReadMetadata(const GumboNode* root, Metadata& metadata) {
  std::vector<const GumboNode*> pending{root};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (node->type == GUMBO_NODE_COMMENT) {
      // Word keeps its document properties in a comment: <o:Author>...</o:Author>.
      std::string_view comment = node->v.text.text;
      std::size_t start = comment.find("<o:Author>");
      std::size_t end = comment.find("</o:Author>");
      if (metadata.authors.empty() && start != std::string_view::npos && end > start)
        metadata.authors =
            SplitTrimmed(std::string(comment.substr(start + 10, end - start - 10)), ";");
      continue;
    }
    if (!IsElement(node)) continue;
    std::string tag = TagName(node);
    if (tag == "title" && metadata.title.empty()) {
      metadata.title = CollapseSpaces(TextContent(node));
    } else if (tag == "meta") {
      std::string name(Attribute(node, "name"));
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      std::string content = CollapseSpaces(std::string(Attribute(node, "content")));
      if ((name == "author" || name == "dc.creator") && !content.empty())
        metadata.authors = SplitTrimmed(content, ";");
      if (name == "description" || name == "dc.description") metadata.description = content;
      if (name == "subject" || name == "dc.subject") metadata.subject = content;
    } else if ((tag == "html" || tag == "body") && metadata.language.empty()) {
      std::string_view language = Attribute(node, "lang");
      if (language.empty()) language = Attribute(node, "xml:lang");
      metadata.language = CollapseSpaces(std::string(language));
    }
    if (tag == "body") continue;  // the head and the body's element say it all
    ForEachChild(node, [&](const GumboNode* child) { pending.push_back(child); });
  }
}

}  // namespace

// The steps run in this order because anchors need the link targets collected before the walk, and
// notes need every citation in the body before they are read.
Document ReadHtml(std::string_view bytes, const std::string& display_name) {
  CodePageDecoder decoder;
  std::string text = DecodeHtml(bytes, decoder);
  HtmlTree tree(text, display_name);
  Document document;
  ReadMetadata(tree.root(), document.metadata);
  HtmlNotes notes(tree.root());
  HtmlReader reader(display_name, document, notes);
  reader.CollectLinkTargets(tree.root());
  document.blocks = reader.ReadBlocks(tree.root(), 0);
  reader.ReadNotes();
  return document;
}

}  // namespace doc
