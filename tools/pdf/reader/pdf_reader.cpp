#include "pdf_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "drawings.h"
#include "drawn_bullets.h"
#include "drawn_figures.h"
#include "drawn_underscores.h"
#include "font_style.h"
#include "glyph_rows.h"
#include "hidden_text.h"
#include "link_lookup.h"
#include "logical_order.h"
#include "mupdf_guard.h"
#include "mupdf_session.h"
#include "ocr_pages.h"
#include "outline.h"
#include "overstruck_glyphs.h"
#include "page_budget.h"
#include "page_images.h"
#include "page_labels.h"
#include "page_pool.h"
#include "page_tree.h"
#include "page_watchdog.h"
#include "program_title.h"
#include "structure_languages.h"
#include "xmp_metadata.h"

namespace pdf {

namespace {

// Glyphs the text engine could not map to Unicode (a font without a
// ToUnicode entry for the glyph gives U+FFFD or a noncharacter).
bool IsUnmapped(int c) {
  return c == 0xFFFD || c < 0x20 || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) ||
         (c & 0xFFFE) == 0xFFFE;
}

// Symbol fonts put their bullets in the private use area.
int MapSymbolBullet(int c) {
  switch (c) {
    case 0xF0B7:
    case 0xF06C:
    case 0xF0A7:
    case 0xF0D8:
    case 0xF076:
    case 0xF0FC:
      return 0x2022;
    default:
      return c;
  }
}

// Whether a character at `box` follows `last` within its word.
bool GoesOnWord(const Glyph& last, const Box& box, float size) {
  float gap = box.x0 - last.box.x1;
  return gap < kWordGapEm * size && gap > -0.5f * size;
}

// Lines end at the page's edge for the layout passes, whatever letters of a
// word running off it they carry (their spans keep the letters' own extent).
void ClampToPage(std::vector<Line>& lines, const Box& page_box) {
  for (Line& l : lines) {
    l.box.x0 = std::min(l.box.x0, page_box.x1);
    l.box.x1 = std::min(l.box.x1, page_box.x1);
  }
}

// Thin upright shapes: the vertical borders of table cells.
std::vector<Box> VerticalRules(const std::vector<Shape>& shapes) {
  std::vector<Box> out;
  for (const Shape& s : shapes) {
    if (s.box.Width() < 1.5f && s.box.Height() > 6) out.push_back(s.box);
  }
  return out;
}

// How reading a page ended.
enum class PageOutcome {
  kRead,
  kCut,        // over its budget: read up to where it ran out
  kDamaged,    // MuPDF stopped on an error part way: what came before is kept
  kLost,       // could not be loaded at all
  kOutOfTime,  // left out: stopped by the clock
};

struct PageResult {
  Page page;
  PageOutcome outcome = PageOutcome::kRead;
  int images_left_out = 0;  // too large to decode
};

// What MuPDF holds for one page, dropped on every path out.
struct HeldPage {
  explicit HeldPage(fz_context* c) : ctx(c) {}
  ~HeldPage() {
    fz_drop_stext_page(ctx, text);
    fz_drop_display_list(ctx, list);
    fz_drop_link(ctx, links);
    fz_drop_page(ctx, page);
  }
  HeldPage(const HeldPage&) = delete;
  HeldPage& operator=(const HeldPage&) = delete;
  fz_context* ctx;
  fz_page* page = nullptr;
  fz_link* links = nullptr;
  fz_display_list* list = nullptr;
  fz_stext_page* text = nullptr;
};

// The page's text as MuPDF structures it, read from its display list.
// Characters of the structured text.
size_t StructuredCharCount(const fz_stext_page* text) {
  size_t n = 0;
  for (const fz_stext_block* b = text->first_block; b; b = b->next) {
    if (b->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (const fz_stext_line* ln = b->u.t.first_line; ln; ln = ln->next) {
      for (const fz_stext_char* ch = ln->first_char; ch; ch = ch->next) ++n;
    }
  }
  return n;
}

fz_stext_page* NewTextPage(fz_context* ctx, fz_display_list* list, fz_cookie* cookie) {
  fz_stext_options options{FZ_STEXT_INHIBIT_SPACES | FZ_STEXT_PRESERVE_IMAGES, 0};
  fz_stext_page* text = fz_new_stext_page(ctx, fz_bound_display_list(ctx, list));
  fz_device* dev = nullptr;
  fz_var(dev);
  fz_try(ctx) {
    dev = fz_new_stext_device(ctx, text, &options);
    fz_run_display_list(ctx, list, dev, fz_identity, fz_infinite_rect, cookie);
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
  }
  fz_catch(ctx) {
    fz_drop_stext_page(ctx, text);
    fz_rethrow(ctx);
  }
  return text;
}

// Only links a reader can follow safely go on: the web and mail.
bool IsSafeAddress(std::string_view uri) {
  auto starts = [&](std::string_view scheme) {
    return uri.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), uri.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return starts("http://") || starts("https://") || starts("mailto:");
}

// A scanned page is pictures across most of it: one image, or the strips or
// layers a scanner stores a page in.
constexpr float kScanShare = 2.0f / 3;

bool PicturesCoverMostOf(const std::vector<PageImage>& images, const Box& page_box) {
  if (images.empty()) return false;
  Box covered = images.front().box;
  for (const PageImage& image : images) covered.Include(image.box);
  covered.x0 = std::max(covered.x0, page_box.x0);
  covered.y0 = std::max(covered.y0, page_box.y0);
  covered.x1 = std::min(covered.x1, page_box.x1);
  covered.y1 = std::min(covered.y1, page_box.y1);
  return covered.Width() * covered.Height() >= kScanShare * page_box.Width() * page_box.Height();
}

class PageReader {
 public:
  PageReader(fz_context* ctx, fz_document* doc, PageWatchdog& watchdog)
      : ctx_(ctx), doc_(doc), watchdog_(watchdog) {}

  // Reads one page; when `cover` is given, renders the page into it as well.
  PageResult Read(int index, PageImage* cover) {
    PageResult result;
    Page& page = result.page;
    page.index = index;
    PageWatchdog::Watch watch(watchdog_);
    HeldPage held(ctx_);
    fz_rect bounds{};
    bool is_page = false;
    // MuPDF loads an object that is missing or no page at all (in a file
    // cut short) as an empty page: that page is lost too.
    if (!MupdfSucceeds(ctx_,
                       [&] {
                         held.page = fz_load_page(ctx_, doc_, index);
                         is_page = pdf_is_dict(ctx_, reinterpret_cast<pdf_page*>(held.page)->obj);
                         bounds = fz_bound_page(ctx_, held.page);
                       }) ||
        !is_page) {
      result.outcome = PageOutcome::kLost;
      return result;
    }
    origin_ = {bounds.x0, bounds.y0};
    page.box = {0, 0, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0};
    MupdfSucceeds(ctx_, [&] { held.links = fz_load_links(ctx_, held.page); });
    PageRecording recording = RecordPage(ctx_, held.page, watch.NextRun());
    held.list = recording.list;
    result.images_left_out = recording.run.images_left_out;
    if (!held.list) {
      result.outcome = PageOutcome::kLost;
      return result;
    }
    auto render = [&](const Box& area) {
      return RenderArea(ctx_, held.page, area, watch.NextRun());
    };
    // The cover needs the page alone, not its text: a page whose text
    // fails still gives it.
    if (cover) *cover = render(page.box);
    // A page cut short or stopped by an error is read as far as it goes.
    if (recording.run.cut) result.outcome = PageOutcome::kCut;
    if (recording.run.damaged) result.outcome = PageOutcome::kDamaged;
    ReadText(held, watch.NextRun(), page, render);
    if (watch.OutOfTime()) {
      result.page = Page{};
      result.page.index = index;
      result.page.box = page.box;
      result.outcome = PageOutcome::kOutOfTime;
      if (cover) *cover = {};
    }
    return result;
  }

 private:
  // The page's lines, images and shapes from its display list; `render`
  // draws an area of the page.
  template <typename Render>
  void ReadText(HeldPage& held, fz_cookie* cookie, Page& page, Render&& render) {
    page.shapes.reserve(kMaxShapes);
    if (!MupdfSucceeds(ctx_, [&] {
          held.text = NewTextPage(ctx_, held.list, cookie);
          RecordShapes(ctx_, held.list, origin_, cookie, page.shapes);
        })) {
      page.shapes.clear();
      return;
    }
    HiddenGlyphs hidden;
    hidden.Reserve(StructuredCharCount(held.text));
    // Where the drawing cannot be played again, no text is dropped as hidden.
    if (!MupdfSucceeds(ctx_, [&] { FindHiddenGlyphs(ctx_, held.list, cookie, hidden); }))
      hidden.Reserve(0);
    std::vector<LinkArea> areas = LinkAreas(held.links);
    size_t unmapped = 0, total = 0;
    auto rows = GlyphRows(held.text, page.box, areas, hidden, unmapped, total);
    AddDrawnUnderscores(rows, page.shapes);
    ComposeOverstruckGlyphs(rows);
    ArrangeRightToLeftRows(rows);
    page.lines = LinesFromGlyphRows(rows, areas, page.index, VerticalRules(page.shapes));
    PutInLogicalOrder(page.lines);
    ClampToPage(page.lines, page.box);
    AddDrawnBullets(page);
    page.images = ImagesOf(ctx_, held.text, origin_, page.box);
    const bool scanned = page.lines.empty() && PicturesCoverMostOf(page.images, page.box);
    for (const Box& area : FigureAreas(page.shapes, page.lines, page.images, page.box)) {
      PageImage figure = render(area);
      if (!figure.bytes.empty()) page.images.push_back(std::move(figure));
    }
    page.needs_recognition = scanned || (total > 0 && unmapped * 4 > total);
    if (page.needs_recognition) {
      page.lines.clear();
      page.images.clear();
    } else if (page.lines.empty() && !page.images.empty()) {
      // Pictures alone that are no scan (a title page's emblem, a drawing)
      // stay as the page shows them.
      page.images = {render(page.box)};
    }
  }

  Box ToBox(fz_rect r) const {
    return {r.x0 - origin_.x, r.y0 - origin_.y, r.x1 - origin_.x, r.y1 - origin_.y};
  }

  std::vector<LinkArea> LinkAreas(fz_link* links) {
    std::vector<LinkArea> out;
    for (fz_link* l = links; l; l = l->next) {
      if (!l->uri) continue;
      LinkArea a;
      a.box = ToBox(l->rect);
      if (fz_is_external_link(ctx_, l->uri)) {
        // Scripts, files, data and programs to launch are no links to keep.
        if (!IsSafeAddress(l->uri)) continue;
        a.uri = l->uri;
      } else {
        a.target_page = ResolveTarget(l->uri, a.target_y);
        if (a.target_page < 0) continue;
      }
      out.push_back(std::move(a));
    }
    return out;
  }

  // The page an internal link goes to, or -1; y gets the position on it.
  int ResolveTarget(const char* uri, float& y) {
    int page = -1;
    float x = 0, ty = 0;
    fz_var(page);
    fz_var(ty);
    fz_try(ctx_) {
      fz_location loc = fz_resolve_link(ctx_, doc_, uri, &x, &ty);
      page = fz_page_number_from_location(ctx_, doc_, loc);
    }
    fz_catch(ctx_) {
      page = -1;
    }
    y = ty - origin_.y;
    return page;
  }

  std::uint8_t FontFlags(fz_font* font) {
    auto it = font_flags_.find(font);
    if (it != font_flags_.end()) return it->second;
    std::uint8_t flags = StyleFromFontName(fz_font_name(ctx_, font));
    if (fz_font_is_bold(ctx_, font)) flags |= kBold;
    if (fz_font_is_italic(ctx_, font)) flags |= kItalic;
    if (fz_font_is_monospaced(ctx_, font)) flags |= kMonospace;
    font_flags_.emplace(font, flags);
    return flags;
  }

  // Glyphs a reader can see, horizontal and inside the page, row by row.
  std::vector<std::vector<Glyph>> GlyphRows(fz_stext_page* text, const Box& page_box,
                                            const std::vector<LinkArea>& links,
                                            const HiddenGlyphs& hidden, size_t& unmapped,
                                            size_t& total) {
    std::vector<std::vector<Glyph>> rows;
    LinkLookup link_at(links);
    for (fz_stext_block* b = text->first_block; b; b = b->next) {
      if (b->type != FZ_STEXT_BLOCK_TEXT) continue;
      for (fz_stext_line* ln = b->u.t.first_line; ln; ln = ln->next) {
        if (ln->wmode != 0 || std::abs(ln->dir.y) > 0.05f || ln->dir.x < 0) continue;
        std::vector<Glyph> row;
        for (fz_stext_char* ch = ln->first_char; ch; ch = ch->next) {
          Glyph g;
          g.box = ToBox(fz_rect_from_quad(ch->quad));
          float cx = g.box.CenterX(), cy = g.box.CenterY();
          bool inside = cx >= 0 && cy >= 0 && cx <= page_box.x1 && cy <= page_box.y1;
          // Text outside the page is no part of it, but a word running off
          // its edge (an overfull line) keeps its letters.
          if (!inside && !(cy >= 0 && cy <= page_box.y1 && !row.empty() &&
                           GoesOnWord(row.back(), g.box, ch->size))) {
            continue;
          }
          if (ch->size < 1 || hidden.IsHidden(ch->origin)) continue;
          ++total;
          int c = MapSymbolBullet(ch->c);
          if (IsUnmapped(c)) {
            ++unmapped;
            continue;
          }
          g.c = static_cast<char32_t>(c);
          g.baseline = ch->origin.y - origin_.y;
          g.size = ch->size;
          g.flags = FontFlags(ch->font);
          g.color = static_cast<std::uint32_t>(ch->color) & 0xFFFFFF;
          g.link = link_at.At(cx, cy);
          row.push_back(g);
        }
        if (!row.empty()) rows.push_back(std::move(row));
      }
    }
    return rows;
  }

  fz_context* ctx_;
  fz_document* doc_;
  PageWatchdog& watchdog_;
  fz_point origin_{};
  std::unordered_map<fz_font*, std::uint8_t> font_flags_;
};

std::string Metadata(fz_context* ctx, fz_document* doc, const char* key) {
  char buf[1024];
  int n = 0;
  if (!MupdfSucceeds(ctx, [&] { n = fz_lookup_metadata(ctx, doc, key, buf, sizeof buf); }))
    return {};
  return n > 0 ? std::string(buf) : std::string();
}

// The catalogue's XMP packet, read up to a bound (the stream may be
// compressed far beyond its stored size), or empty.
std::string XmpPacket(fz_context* ctx, pdf_document* doc) {
  constexpr size_t kMaxXmpBytes = 1 << 20;
  std::string packet(kMaxXmpBytes, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(packet.data());
  size_t read = 0;
  fz_stream* stream = nullptr;
  fz_var(stream);
  fz_try(ctx) {
    pdf_obj* metadata = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Metadata");
    if (pdf_is_stream(ctx, metadata)) {
      stream = pdf_open_stream(ctx, metadata);
      read = fz_read(ctx, stream, bytes, kMaxXmpBytes);
    }
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stream);
  }
  fz_catch(ctx) {
    read = 0;
  }
  packet.resize(read);
  return packet;
}

std::string Language(fz_context* ctx, pdf_document* doc) {
  const char* lang = "";
  MupdfSucceeds(ctx, [&] {
    lang = pdf_to_text_string(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Lang"));
  });
  return lang;
}

void ReadDocumentLevel(fz_context* ctx, pdf_document* doc, PdfContent& content) {
  content.info.title = Metadata(ctx, &doc->super, FZ_META_INFO_TITLE);
  content.info.author = Metadata(ctx, &doc->super, FZ_META_INFO_AUTHOR);
  content.info.subject = Metadata(ctx, &doc->super, FZ_META_INFO_SUBJECT);
  content.info.keywords = Metadata(ctx, &doc->super, FZ_META_INFO_KEYWORDS);
  content.info.language = Language(ctx, doc);
  content.info.declared_languages = StructureLanguages(ctx, doc);
  content.outline = ReadOutline(ctx, doc);
  FillMissingInfo(content.info, InfoFromXmp(XmpPacket(ctx, doc)));
  if (TitleNamesItsProgram(content.info.title, {Metadata(ctx, &doc->super, FZ_META_INFO_CREATOR),
                                                Metadata(ctx, &doc->super, FZ_META_INFO_PRODUCER)}))
    content.info.title.clear();
  std::vector<std::string> labels =
      ReadPageLabels(ctx, &doc->super, static_cast<int>(content.pages.size()));
  for (size_t i = 0; i < labels.size(); ++i) content.pages[i].label = std::move(labels[i]);
}

// "page 3" or "pages 3, 5-7": the one-based numbers of zero-based pages.
std::string PageNumbers(const std::vector<int>& pages) {
  std::string out = pages.size() == 1 ? "page " : "pages ";
  for (size_t i = 0; i < pages.size();) {
    size_t j = i;
    while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1) ++j;
    if (i > 0) out += ", ";
    out += std::to_string(pages[i] + 1);
    if (j > i) out += "-" + std::to_string(pages[j] + 1);
    i = j + 1;
  }
  return out;
}

// One line for each kind of trouble the pages met, in page order.
void WarnAboutPages(const std::vector<PageResult>& results, const Warn& warn) {
  auto pages_where = [&](auto&& met) {
    std::vector<int> out;
    for (size_t i = 0; i < results.size(); ++i) {
      if (met(results[i])) out.push_back(static_cast<int>(i));
    }
    return out;
  };
  auto outcome = [&](PageOutcome o) {
    return pages_where([o](const PageResult& r) { return r.outcome == o; });
  };
  struct Trouble {
    std::vector<int> pages;
    const char* one;
    const char* many;
  } troubles[] = {
      {outcome(PageOutcome::kLost),
       "could not be read (the file is damaged there) and was left out",
       "could not be read (the file is damaged there) and were left out"},
      {outcome(PageOutcome::kOutOfTime), "took too long to read and was left out",
       "took too long to read and were left out"},
      {outcome(PageOutcome::kDamaged), "is damaged: only the part before the damage was read",
       "are damaged: only the part before the damage was read"},
      {outcome(PageOutcome::kCut), "is too complex to read in full: only its first part was read",
       "are too complex to read in full: only the first part of each was read"},
      {pages_where([](const PageResult& r) { return r.images_left_out > 0; }),
       "has a picture too large to decode, left out",
       "have pictures too large to decode, left out"},
  };
  for (const Trouble& t : troubles) {
    if (!t.pages.empty()) warn(PageNumbers(t.pages) + " " + (t.pages.size() == 1 ? t.one : t.many));
  }
}

bool Unread(const PageResult& r) {
  return r.outcome == PageOutcome::kLost || r.outcome == PageOutcome::kOutOfTime;
}

}  // namespace

PdfContent ReadPdf(const std::string& path, int threads, const Warn& warn) {
  // The threads' caches together stay within what one context would keep.
  const size_t store_bytes = FZ_STORE_DEFAULT / std::max(1, threads);
  MupdfSession session(store_bytes);
  fz_context* ctx = session.context();
  OpenDocument doc(ctx, path);
  const int count = CountPages(ctx, doc.pdf());
  if (count == 0) {
    throw PdfError(doc.Repaired() ? "the PDF is damaged and no page could be read"
                                  : "the PDF has no pages");
  }

  PdfContent content;
  content.pages.resize(count);
  ReadDocumentLevel(ctx, doc.pdf(), content);

  std::vector<PageResult> results(static_cast<size_t>(count));
  PageWatchdog watchdog;
  const PdfSource source{path, threads, store_bytes, ctx, doc.get()};
  WorkOnPages(source, count, [&](fz_context* c, fz_document* d) -> PageWork {
    auto reader = std::make_shared<PageReader>(c, d, watchdog);
    return [&, reader](int i) {
      // The first page is also the cover; it goes first, so that
      // the long render overlaps the other threads' pages.
      results[i] = reader->Read(i, i == 0 ? &content.cover : nullptr);
    };
  });
  if (std::all_of(results.begin(), results.end(), Unread))
    throw PdfError("the PDF is damaged and no page could be read");
  WarnAboutPages(results, warn);
  for (int i = 0; i < count; ++i) {
    std::string label = std::move(content.pages[i].label);
    content.pages[i] = std::move(results[i].page);
    content.pages[i].label = std::move(label);
  }
  RecognisePages(source, content, warn);
  return content;
}

}  // namespace pdf
