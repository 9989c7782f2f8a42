#include "pdf_reader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "drawings.h"
#include "drawn_bullets.h"
#include "drawn_figures.h"
#include "drawn_underscores.h"
#include "font_style.h"
#include "glyph_rows.h"
#include "mupdf_session.h"
#include "page_images.h"
#include "page_labels.h"
#include "xmp_metadata.h"

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

namespace {

// Glyphs the text engine could not map to Unicode.
bool IsUnmapped(int c) {
  return c == 0xFFFD || c < 0x20 || (c >= 0xE000 && c <= 0xF8FF);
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

class PageReader {
 public:
  PageReader(fz_context* ctx, fz_document* doc) : ctx_(ctx), doc_(doc) {}

  // Reads one page; when `cover` is given, renders the page into it as well.
  Page Read(int index, PageImage* cover) {
    Page page;
    page.index = index;
    fz_page* fzpage = nullptr;
    fz_stext_page* text = nullptr;
    fz_link* links = nullptr;
    fz_display_list* list = nullptr;
    fz_var(page);
    fz_var(fzpage);
    fz_var(list);
    fz_var(text);
    fz_var(links);
    fz_stext_options options{FZ_STEXT_INHIBIT_SPACES | FZ_STEXT_PRESERVE_IMAGES, 0};
    bool ok = true;
    fz_var(ok);
    fz_try(ctx_) {
      fzpage = fz_load_page(ctx_, doc_, index);
      fz_rect r = fz_bound_page(ctx_, fzpage);
      origin_ = {r.x0, r.y0};
      page.box = {0, 0, r.x1 - r.x0, r.y1 - r.y0};
      links = fz_load_links(ctx_, fzpage);
      list = fz_new_display_list_from_page(ctx_, fzpage);
      text = fz_new_stext_page_from_display_list(ctx_, list, &options);
      RecordShapes(ctx_, list, origin_, page.shapes);
    }
    fz_catch(ctx_) {
      ok = false;
    }
    // The cover needs the page alone, not its text: a page whose links or
    // text fail still gives it.
    if (cover && fzpage) *cover = RenderPage(ctx_, fzpage, page.box);
    if (ok) {
      std::vector<LinkArea> areas = LinkAreas(links);
      size_t unmapped = 0, total = 0;
      auto rows = GlyphRows(text, page.box, areas, unmapped, total);
      AddDrawnUnderscores(rows, page.shapes);
      page.lines = LinesFromGlyphRows(rows, areas, index, VerticalRules(page.shapes));
      ClampToPage(page.lines, page.box);
      AddDrawnBullets(page);
      page.images = ImagesOf(ctx_, text, origin_, page.box);
      for (const Box& area : FigureAreas(page.shapes, page.lines, page.images, page.box)) {
        PageImage figure = RenderArea(ctx_, fzpage, area);
        if (!figure.bytes.empty()) page.images.push_back(std::move(figure));
      }
      page.needs_image = total > 0 && unmapped * 4 > total;
      if (page.lines.empty() && !page.images.empty()) page.needs_image = true;
      if (page.needs_image) {
        page.lines.clear();
        // The cover, when asked for, is this very rendering.
        page.images = {cover ? *cover : RenderPage(ctx_, fzpage, page.box)};
      }
    }
    fz_drop_stext_page(ctx_, text);
    fz_drop_display_list(ctx_, list);
    fz_drop_link(ctx_, links);
    fz_drop_page(ctx_, fzpage);
    return page;
  }

 private:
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

  // Visible, horizontal glyphs inside the page, row by row.
  std::vector<std::vector<Glyph>> GlyphRows(fz_stext_page* text, const Box& page_box,
                                            const std::vector<LinkArea>& links, size_t& unmapped,
                                            size_t& total) {
    std::vector<std::vector<Glyph>> rows;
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
          if ((ch->color & 0xFFFFFF) == 0xFFFFFF || ch->size < 1) continue;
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
          for (size_t i = 0; i < links.size(); ++i) {
            const Box& a = links[i].box;
            if (cx >= a.x0 && cx <= a.x1 && cy >= a.y0 && cy <= a.y1) g.link = static_cast<int>(i);
          }
          row.push_back(g);
        }
        if (!row.empty()) rows.push_back(std::move(row));
      }
    }
    return rows;
  }

  fz_context* ctx_;
  fz_document* doc_;
  fz_point origin_{};
  std::unordered_map<fz_font*, std::uint8_t> font_flags_;
};

std::string Metadata(fz_context* ctx, fz_document* doc, const char* key) {
  char buf[1024];
  int n = fz_lookup_metadata(ctx, doc, key, buf, sizeof buf);
  return n > 0 ? std::string(buf) : std::string();
}

// The catalogue's XMP packet, read up to a bound (the stream may be
// compressed far beyond its stored size), or empty.
std::string XmpPacket(fz_context* ctx, pdf_document* doc) {
  constexpr size_t kMaxXmpBytes = 1 << 20;
  std::string packet;
  fz_stream* stream = nullptr;
  fz_var(stream);
  fz_try(ctx) {
    pdf_obj* metadata = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Metadata");
    if (pdf_is_stream(ctx, metadata)) {
      stream = pdf_open_stream(ctx, metadata);
      packet.resize(kMaxXmpBytes);
      packet.resize(
          fz_read(ctx, stream, reinterpret_cast<unsigned char*>(packet.data()), packet.size()));
    }
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stream);
  }
  fz_catch(ctx) {
    packet.clear();
  }
  return packet;
}

void ReadOutline(fz_context* ctx, fz_document* doc, fz_outline* item, int level,
                 std::vector<OutlineEntry>& out) {
  for (; item; item = item->next) {
    OutlineEntry e;
    e.title = item->title ? item->title : "";
    e.level = level;
    if (!item->uri || !fz_is_external_link(ctx, item->uri)) {
      e.page = fz_page_number_from_location(ctx, doc, item->page);
      e.y = item->y;
    }
    out.push_back(std::move(e));
    ReadOutline(ctx, doc, item->down, level + 1, out);
  }
}

void ReadDocumentLevel(fz_context* ctx, fz_document* doc, PdfContent& content) {
  content.info.title = Metadata(ctx, doc, FZ_META_INFO_TITLE);
  content.info.author = Metadata(ctx, doc, FZ_META_INFO_AUTHOR);
  content.info.subject = Metadata(ctx, doc, FZ_META_INFO_SUBJECT);
  content.info.keywords = Metadata(ctx, doc, FZ_META_INFO_KEYWORDS);
  fz_outline* outline = nullptr;
  fz_var(outline);
  fz_try(ctx) {
    outline = fz_load_outline(ctx, doc);
    ReadOutline(ctx, doc, outline, 1, content.outline);
    if (pdf_document* pdoc = pdf_specifics(ctx, doc)) {
      pdf_obj* lang = pdf_dict_getp(ctx, pdf_trailer(ctx, pdoc), "Root/Lang");
      if (lang) content.info.language = pdf_to_text_string(ctx, lang);
    }
  }
  fz_always(ctx) {
    fz_drop_outline(ctx, outline);
  }
  fz_catch(ctx) {
    content.outline.clear();
  }
  if (pdf_document* pdoc = pdf_specifics(ctx, doc))
    FillMissingInfo(content.info, InfoFromXmp(XmpPacket(ctx, pdoc)));
  std::vector<std::string> labels =
      ReadPageLabels(ctx, doc, static_cast<int>(content.pages.size()));
  for (size_t i = 0; i < labels.size(); ++i) content.pages[i].label = std::move(labels[i]);
}

}  // namespace

PdfContent ReadPdf(const std::string& path, int threads) {
  // The threads' caches together stay within what one context would keep.
  const size_t store_bytes = FZ_STORE_DEFAULT / std::max(1, threads);
  MupdfSession session(store_bytes);
  fz_context* ctx = session.context();
  OpenDocument doc(ctx, path);
  int count = 0;
  std::string failure;
  fz_try(ctx) {
    count = fz_count_pages(ctx, doc.get());
  }
  fz_catch(ctx) {
    failure = fz_caught_message(ctx);
  }
  if (!failure.empty()) throw PdfError("cannot read the PDF's pages: " + failure);

  PdfContent content;
  content.pages.resize(count);
  ReadDocumentLevel(ctx, doc.get(), content);

  std::atomic<int> next{0};
  auto work = [&](fz_context* ctx, fz_document* d) {
    PageReader reader(ctx, d);
    for (int i = next++; i < count; i = next++) {
      std::string label = std::move(content.pages[i].label);
      // The first page is also the cover; it goes first, so that the long
      // render overlaps the other threads' pages.
      content.pages[i] = reader.Read(i, i == 0 ? &content.cover : nullptr);
      content.pages[i].label = std::move(label);
    }
  };
  // Any other failure (memory running out) stops the reading; the first one
  // goes to the caller once every thread has ended.
  std::exception_ptr failed;
  std::mutex failed_lock;
  auto keep_failure = [&] {
    std::lock_guard<std::mutex> hold(failed_lock);
    if (!failed) failed = std::current_exception();
    next = count;
  };
  std::vector<std::thread> pool;
  pool.reserve(std::max(0, std::min(threads, count) - 1));
  for (int t = 1; t < std::min(threads, count); ++t) {
    try {
      pool.emplace_back([&] {
        try {
          MupdfSession own(store_bytes);
          OpenDocument d(own.context(), path);
          work(own.context(), d.get());
        } catch (const PdfError&) {
          // The other threads, the calling one among them, take its pages.
        } catch (...) {
          keep_failure();
        }
      });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running take the pages
    }
  }
  try {
    work(ctx, doc.get());
  } catch (...) {
    keep_failure();
  }
  for (auto& t : pool) t.join();
  if (failed) std::rethrow_exception(failed);
  return content;
}

}  // namespace pdf
