/*
 * Lays the model out as an EpubBook. Layout walks the top-level blocks once, splits any block
 * estimated above the chapter budget, and places each into the open chapter through an
 * XhtmlRenderer whose hooks report headings, page markers, note references and images back to it.
 * Footnotes close each chapter, then the notes file and the index follow, and internal links,
 * written meanwhile as placeholders, are resolved last once every id has its file. LayOutEpub sets
 * title, language and direction before Layout runs, then adds the cover, a fallback contents entry
 * and the identifier.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "../image_info.h"
#include "../language_guess.h"
#include "../model_text.h"
#include "../text_direction.h"
#include "../xml_text.h"
#include "content_hash.h"
#include "epub_book.h"
#include "xhtml_renderer.h"

namespace doc {
namespace {

// Body text per chapter, leaving room for its footnotes and the file's head.
constexpr std::size_t kChapterBudget = 200 * 1024;
// The hard limit on a chapter's body, checked against the rendered size; the budget above is
// checked against estimates only.
constexpr std::size_t kChapterOverflow = 250 * 1024;
// Internal links are written as placeholders until every id has its file.
constexpr char kLinkOpen = '\x01';
constexpr char kLinkClose = '\x02';

// One-based and zero-padded to three digits: index 0 gives chapter-001.xhtml, and index 999 widens
// to chapter-1000.xhtml.
std::string ChapterFile(std::size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "chapter-%03zu.xhtml", index + 1);
  return name;
}

std::string Placeholder(const std::string& id) {
  return kLinkOpen + id + kLinkClose;
}

std::size_t EstimatedBytes(const Blocks& blocks);

// A rough size of the block's XHTML, used only to decide splits: 16 bytes of markup plus text,
// doubled for headings and plus 8 per inline for paragraphs, so 100 characters in 3 inlines count
// 16 + 100 + 24 = 140. Containers add up their children; any other kind counts a flat 128.
std::size_t EstimatedBytes(const Block& block) {
  const auto& c = block.content;
  std::size_t markup = 16;
  if (auto* h = std::get_if<Heading>(&c)) return markup + PlainText(h->content).size() * 2;
  if (auto* p = std::get_if<Paragraph>(&c))
    return markup + PlainText(p->content).size() + 8 * p->content.size();
  if (auto* q = std::get_if<BlockQuote>(&c)) return markup + EstimatedBytes(q->blocks);
  if (auto* code = std::get_if<CodeBlock>(&c)) return markup + code->text.size() * 6 / 5;
  if (auto* l = std::get_if<List>(&c)) {
    std::size_t sum = markup;
    for (const ListItem& item : l->items) sum += markup + EstimatedBytes(item.blocks);
    return sum;
  }
  if (auto* d = std::get_if<DefinitionList>(&c)) {
    std::size_t sum = markup;
    for (const DefinitionItem& item : d->items)
      sum += 2 * markup + PlainText(item.term).size() + EstimatedBytes(item.description);
    return sum;
  }
  if (auto* t = std::get_if<Table>(&c)) {
    std::size_t sum = markup;
    for (const TableRow& row : t->rows) {
      for (const TableCell& cell : row.cells) sum += markup + EstimatedBytes(cell.blocks);
    }
    return sum;
  }
  return markup * 8;
}

std::size_t EstimatedBytes(const Blocks& blocks) {
  std::size_t sum = 0;
  for (const Block& block : blocks) sum += EstimatedBytes(block);
  return sum;
}

// Cuts items into `pieces` runs of equal length, each made into a block by make(begin, end).
// The pieces keep the direction and language of the `whole` block.
template <typename Item, typename Make>
void SplitItems(const Block& whole, const std::vector<Item>& items, std::size_t pieces, Blocks& out,
                Make make) {
  // per is the item count divided by pieces, rounded up and at least 1: 10 items in 3 pieces give
  // runs of 4, 4 and 2, while 5 items in 4 pieces give 2, 2 and 1, so fewer pieces than asked can
  // come out.
  std::size_t per = std::max<std::size_t>(1, (items.size() + pieces - 1) / pieces);
  for (std::size_t i = 0; i < items.size(); i += per)
    out.push_back(Block{make(i, std::min(items.size(), i + per)), whole.language, whole.direction});
}

// Splits a table or list too large for one file into consecutive pieces; a
// table repeats its header rows in every piece.
Blocks SplitLargeBlock(const Block& block, std::size_t pieces) {
  Blocks out;
  if (auto* t = std::get_if<Table>(&block.content)) {
    std::vector<TableRow> header, body;
    // Only leading header rows are repeated; a header row after the first body row stays among the
    // body rows.
    for (const TableRow& row : t->rows) (row.header && body.empty() ? header : body).push_back(row);
    std::size_t per = std::max<std::size_t>(1, (body.size() + pieces - 1) / pieces);
    for (std::size_t i = 0; i < body.size(); i += per) {
      Table part{header};
      part.rows.insert(part.rows.end(), body.begin() + i,
                       body.begin() + std::min(body.size(), i + per));
      out.push_back(Block{std::move(part), block.language, block.direction});
    }
  } else if (auto* l = std::get_if<List>(&block.content)) {
    SplitItems(block, l->items, pieces, out, [&](std::size_t begin, std::size_t end) {
      // Each piece continues the numbering: with start 1, a piece beginning at item 4 starts at 5.
      return List{l->style,
                  l->start + static_cast<int>(begin),
                  {l->items.begin() + begin, l->items.begin() + end}};
    });
  } else if (auto* d = std::get_if<DefinitionList>(&block.content)) {
    SplitItems(block, d->items, pieces, out, [&](std::size_t begin, std::size_t end) {
      return DefinitionList{{d->items.begin() + begin, d->items.begin() + end}};
    });
  }
  // A table without body rows, or a block of any other kind, comes back whole.
  if (out.empty()) out.push_back(block);
  return out;
}

// Today's date is never used: the same document must give the same EPUB.
std::string ModifiedFromDate(const std::string& date) {
  // Only the first digit and the two dashes are checked; a YYYY-MM-DD date keeps its first ten
  // characters, and anything else gets a fixed timestamp, so the result depends on the metadata
  // alone.
  bool ymd = date.size() >= 10 && std::isdigit(static_cast<unsigned char>(date[0])) &&
             date[4] == '-' && date[7] == '-';
  return ymd ? date.substr(0, 10) + "T00:00:00Z" : "2000-01-01T00:00:00Z";
}

class Layout {
 public:
  // The hooks capture this and read anchors_, notes_ and supported_images_, filled in the body
  // below; the renderer calls them only while rendering, after construction ends. Images
  // InspectImage does not recognize get no file.
  Layout(const Document& document, EpubBook& book)
      : document_(document),
        book_(book),
        renderer_(MakeHooks(), BlockContext(book.direction, book.language)) {
    anchors_ = AnchorIds(document);
    for (const Note& note : document.notes) notes_[note.id] = &note;
    for (const auto& [id, data] : document.images) {
      std::string media_type = InspectImage(data.bytes).media_type;
      if (!media_type.empty()) supported_images_[id] = {media_type, &data.bytes};
    }
  }

  void Run() {
    // top is the smallest heading level, clamped to 1..6, among top-level blocks; 7 means none, so
    // no heading starts a chapter and only size splits them.
    int top = 7;
    for (const Block& block : document_.blocks) {
      if (auto* h = std::get_if<Heading>(&block.content))
        top = std::min(top, std::clamp(h->level, 1, 6));
    }
    for (const Block& block : document_.blocks) {
      std::size_t estimate = EstimatedBytes(block);
      // A block estimated at 450 KiB is split into 450 / 200 + 1 = 3 pieces.
      Blocks pieces = estimate > kChapterBudget
                          ? SplitLargeBlock(block, estimate / kChapterBudget + 1)
                          : Blocks{block};
      for (const Block& piece : pieces) Place(piece, top);
    }
    // Closing the last chapter writes its footnotes; links resolve only once every file exists.
    // The empty fallback chapter comes before the index so a non-index first chapter always
    // exists.
    CloseChapter();
    WriteNotesFile();
    if (book_.chapters.empty()) {
      book_.chapters.push_back({ChapterFile(0), book_.title, "<p></p>\n"});
    }
    WriteIndexFile();
    ResolveLinks();
  }

 private:
  XhtmlRenderer::Hooks MakeHooks() {
    XhtmlRenderer::Hooks hooks;
    // An anchor gets a link only when its sanitized form is among the document's anchor ids;
    // otherwise the href is empty.
    hooks.anchor_href = [this](const std::string& anchor) {
      std::string id = XhtmlRenderer::SafeId(anchor);
      return anchors_.count(id) ? Placeholder(id) : std::string();
    };
    hooks.image_src = [this](const std::string& image_id) { return ImageFile(image_id); };
    hooks.note_ref = [this](const std::string& note_id, std::string& out) {
      WriteNoteRef(note_id, out);
    };
    hooks.on_heading = [this](int level, const std::string& text, const std::string& id) {
      if (!text.empty()) pending_toc_.push_back({level, text, id});
    };
    hooks.on_page = [this](const std::string& label, const std::string& id) {
      pending_pages_.push_back({label, id});
    };
    return hooks;
  }

  std::string ImageFile(const std::string& image_id) {
    auto supported = supported_images_.find(image_id);
    if (supported == supported_images_.end()) return {};
    // The empty name inserted first lets a repeated image id reuse its file; a new one is numbered
    // from the image count, so the first becomes images/image-001.ext with manifest id img-1.
    auto [file, added] = image_files_.emplace(image_id, "");
    if (added) {
      char name[48];
      std::snprintf(name, sizeof name, "image-%03zu.", book_.images.size() + 1);
      file->second = "images/" + std::string(name) + ExtensionForMediaType(supported->second.first);
      book_.images.push_back({"img-" + std::to_string(book_.images.size() + 1), file->second,
                              supported->second.first, supported->second.second});
    }
    return file->second;
  }

  // An unknown note id writes nothing. Numbers follow the order of first citation and later
  // citations reuse them, while each citation gets a unique reference id; only the first citation
  // files the note into this chapter's footnotes or the endnotes and marks it cited.
  void WriteNoteRef(const std::string& note_id, std::string& out) {
    auto note = notes_.find(note_id);
    if (note == notes_.end()) return;
    auto [number, first] =
        note_numbers_.emplace(note_id, static_cast<int>(note_numbers_.size()) + 1);
    std::string n = std::to_string(number->second);
    std::string ref_id = renderer_.UniqueId("noteref-" + n);
    if (first) {
      (note->second->kind == NoteKind::kFootnote ? chapter_footnotes_ : endnotes_)
          .push_back(note->second);
      cited_.insert(note_id);
    }
    out += "<sup><a epub:type=\"noteref\" role=\"doc-noteref\" id=\"" + ref_id + "\" href=\"" +
           Placeholder("note-" + n) + "\">" + n + "</a></sup>";
  }

  // The note as an aside, with a link back to the first reference.
  void WriteNote(const Note& note, const char* type, std::string& out) {
    auto [number, first] =
        note_numbers_.emplace(note.id, static_cast<int>(note_numbers_.size()) + 1);
    (void)first;
    std::string n = std::to_string(number->second);
    std::string body;
    renderer_.RenderBlocks(note.blocks, body);
    std::string back =
        "<a href=\"" + Placeholder("noteref-" + n) + "\" role=\"doc-backlink\">" + n + ".</a> ";
    // An uncited note has no reference to return to, so it gets a plain number instead of a
    // backlink.
    if (!cited_.count(note.id)) back = n + ". ";
    // The backlink goes inside the first paragraph, right after its three-character <p> tag, or
    // into a paragraph of its own when the note starts otherwise.
    if (body.rfind("<p>", 0) == 0) {
      body.insert(3, back);
    } else {
      body.insert(0, "<p>" + back + "</p>\n");
    }
    // ARIA allows doc-footnote on an aside, but no endnote role there.
    std::string role = std::string_view(type) == "footnote" ? " role=\"doc-footnote\"" : "";
    out += std::string("<aside epub:type=\"") + type + "\"" + role + " id=\"note-" + n + "\">\n" +
           body + "</aside>\n";
  }

  // Decides the block's chapter before rendering it, so that the footnotes it
  // cites land in the same chapter.
  void Place(const Block& block, int top) {
    // A heading starts a chapter only at level top, after the same clamping.
    auto* heading = std::get_if<Heading>(&block.content);
    bool starts_chapter = heading != nullptr && std::clamp(heading->level, 1, 6) == top;
    // A chapter holding only page markers so far is not ended by its heading.
    if (chapter_has_content_ &&
        (starts_chapter || body_.size() + EstimatedBytes(block) > kChapterBudget)) {
      CloseChapter();
    }
    std::string piece;
    renderer_.RenderBlock(block, piece);
    // The reported headings and pages are taken out before the overflow check, so a CloseChapter
    // there cannot clear them.
    std::vector<PendingHeading> toc = std::move(pending_toc_);
    std::vector<std::pair<std::string, std::string>> pages = std::move(pending_pages_);
    pending_toc_.clear();
    pending_pages_.clear();
    // The estimate falls short for heavily formatted text; the file limit holds
    // anyway (the piece's footnotes then stay with the chapter before, linked).
    if (chapter_has_content_ && body_.size() + piece.size() > kChapterOverflow) CloseChapter();
    // Taken after any close, so contents and page entries point to the chapter that receives this
    // piece.
    std::string file = ChapterFile(book_.chapters.size());
    // The title comes from the chapter's first block other than page markers when that is a
    // heading; otherwise it stays empty and CloseChapter uses the book title.
    if (!chapter_has_content_)
      chapter_title_ = heading ? CollapseSpaces(PlainText(heading->content)) : "";
    for (const auto& [level, text, id] : toc) book_.toc.push_back({level, text, file + "#" + id});
    for (const auto& [label, id] : pages) book_.pages.push_back({label, file + "#" + id});
    body_ += piece;
    chapter_has_content_ =
        chapter_has_content_ || !std::holds_alternative<PageBreak>(block.content);
  }

  void CloseChapter() {
    // An empty body makes no chapter, so an extra close does nothing.
    if (body_.empty()) return;
    // Notes may cite further notes; those land in the same chapter.
    if (!chapter_footnotes_.empty()) {
      body_ += "<section class=\"footnotes\">\n";
      // Indexing and re-reading size each pass lets notes cited from inside a note append to this
      // vector while it is walked.
      for (std::size_t i = 0; i < chapter_footnotes_.size(); ++i)
        WriteNote(*chapter_footnotes_[i], "footnote", body_);
      body_ += "</section>\n";
      chapter_footnotes_.clear();
      // Headings and page breaks inside notes stay out of the navigation.
      pending_toc_.clear();
      pending_pages_.clear();
    }
    std::string title = chapter_title_.empty() ? book_.title : chapter_title_;
    book_.chapters.push_back({ChapterFile(book_.chapters.size()), title, std::move(body_)});
    body_.clear();
    chapter_has_content_ = false;
  }

  void WriteNotesFile() {
    for (const Note& note : document_.notes) {
      // Notes nothing cited are numbered after all cited ones and go to the notes file.
      if (!note_numbers_.count(note.id)) {
        note_numbers_.emplace(note.id, static_cast<int>(note_numbers_.size()) + 1);
        endnotes_.push_back(&note);
      }
    }
    if (endnotes_.empty()) return;
    std::string file = ChapterFile(book_.chapters.size());
    std::string body =
        "<section epub:type=\"endnotes\" role=\"doc-endnotes\">\n<h2 id=\"notes\">Notes</h2>\n";
    for (std::size_t i = 0; i < endnotes_.size(); ++i) WriteNote(*endnotes_[i], "endnote", body);
    body += "</section>\n";
    book_.toc.push_back({1, "Notes", file + "#notes"});
    book_.chapters.push_back({file, "Notes", std::move(body)});
  }

  void WriteIndexFile() {
    if (document_.index.empty()) return;
    std::string body = "<section epub:type=\"index\" role=\"doc-index\">\n";
    renderer_.RenderBlocks(document_.index, body);
    body += "</section>\n";
    // The index is reached from the landmarks, not from the contents.
    pending_toc_.clear();
    pending_pages_.clear();
    std::string title = FirstHeadingText(document_.index);
    // Always index.xhtml, titled by its first heading or Index, and flagged as the index.
    book_.chapters.push_back(
        {"index.xhtml", title.empty() ? "Index" : title, std::move(body), true});
  }

  void ResolveLinks() {
    std::map<std::string, std::string> file_of_id;
    // Finds every id attribute by plain text search; emplace keeps the first file for an id seen
    // twice.
    for (const EpubChapter& chapter : book_.chapters) {
      std::size_t pos = 0;
      while ((pos = chapter.body.find(" id=\"", pos)) != std::string::npos) {
        pos += 5;
        std::size_t end = chapter.body.find('"', pos);
        file_of_id.emplace(chapter.body.substr(pos, end - pos), chapter.file);
      }
    }
    for (EpubChapter& chapter : book_.chapters) {
      std::string& body = chapter.body;
      std::string resolved;
      resolved.reserve(body.size());
      std::size_t pos = 0;
      // Copies the text between placeholders and replaces each with file#id; an id found nowhere
      // becomes the current chapter's own file, with no fragment.
      for (std::size_t open; (open = body.find(kLinkOpen, pos)) != std::string::npos;) {
        std::size_t close = body.find(kLinkClose, open);
        std::string id = body.substr(open + 1, close - open - 1);
        auto file = file_of_id.find(id);
        resolved.append(body, pos, open - pos);
        resolved += file == file_of_id.end() ? chapter.file : file->second + "#" + id;
        pos = close + 1;
      }
      resolved.append(body, pos);
      body = std::move(resolved);
    }
  }

  const Document& document_;
  EpubBook& book_;
  XhtmlRenderer renderer_;
  std::set<std::string> anchors_;
  std::map<std::string, const Note*> notes_;
  std::map<std::string, std::pair<std::string, const std::string*>> supported_images_;
  std::map<std::string, std::string> image_files_;
  std::map<std::string, int> note_numbers_;
  std::set<std::string> cited_;
  std::vector<const Note*> chapter_footnotes_, endnotes_;
  struct PendingHeading {
    int level;
    std::string text, id;
  };
  std::vector<PendingHeading> pending_toc_;
  std::vector<std::pair<std::string, std::string>> pending_pages_;
  std::string body_, chapter_title_;
  bool chapter_has_content_ = false;
};

}  // namespace

std::string RootAttributes(const EpubBook& book) {
  std::string lang = XmlEscaped(book.language);
  std::string out = " lang=\"" + lang + "\" xml:lang=\"" + lang + "\"";
  if (book.direction == Direction::kRightToLeft) out += " dir=\"rtl\"";
  return out;
}

EpubBook LayOutEpub(const Document& document, const std::string& fallback_title) {
  EpubBook book;
  const Metadata& m = document.metadata;
  book.title = CollapseSpaces(m.title);
  // Falls back from the collapsed metadata title to the first heading's text, to fallback_title,
  // then to Untitled.
  if (book.title.empty()) book.title = FirstHeadingText(document.blocks);
  if (book.title.empty()) book.title = fallback_title.empty() ? "Untitled" : fallback_title;
  // Language and direction are set before Layout is built, since its renderer takes them as the
  // default context.
  book.language = m.language.empty() ? GuessLanguage(document.blocks) : m.language;
  if (MainDirectionOf(document.blocks) == Direction::kRightToLeft)
    book.direction = Direction::kRightToLeft;
  book.languages.insert(book.language);
  auto collect = [&](const Block& b) {
    if (!b.language.empty()) book.languages.insert(b.language);
  };
  VisitBlocks(document.blocks, collect);
  for (const Note& note : document.notes) VisitBlocks(note.blocks, collect);
  book.modified = ModifiedFromDate(m.date);
  Layout(document, book).Run();
  // The cover gets its own entry with a fixed id and file, separate from any file the same image
  // got inside the text.
  auto cover = document.images.find(m.cover_image_id);
  if (cover != document.images.end()) {
    std::string media_type = InspectImage(cover->second.bytes).media_type;
    if (!media_type.empty()) {
      book.images.push_back({"cover-image", "images/cover." + ExtensionForMediaType(media_type),
                             media_type, &cover->second.bytes, true});
    }
  }
  // Taken only after the last push_back, since growing the vector would invalidate the pointer;
  // each image's bytes point into the document, which must outlive the book.
  for (const EpubImage& image : book.images) {
    if (image.cover) book.cover = &image;
  }
  // A book without headings still needs one entry in its table of contents.
  if (book.toc.empty()) book.toc.push_back({1, book.title, book.chapters.front().file});
  if (!m.identifier.empty()) {
    book.identifier = m.identifier;
  } else {
    // The hash covers title, language, date, authors, every chapter body and every image's bytes,
    // so the same document yields the same UUID.
    ContentHash hash;
    hash.Add(book.title);
    hash.Add(book.language);
    hash.Add(m.date);
    for (const std::string& author : m.authors) hash.Add(author);
    for (const EpubChapter& chapter : book.chapters) hash.Add(chapter.body);
    for (const EpubImage& image : book.images) hash.Add(*image.bytes);
    book.identifier = "urn:uuid:" + hash.AsUuid();
  }
  return book;
}

}  // namespace doc
