#include "page_images.h"

#include <algorithm>
#include <memory>

#include "mupdf_guard.h"
#include "page_budget.h"
#include "png_writer.h"

namespace pdf {

namespace {

std::string BufferBytes(fz_context* ctx, fz_buffer* buf) {
  unsigned char* data = nullptr;
  size_t n = fz_buffer_storage(ctx, buf, &data);
  return std::string(reinterpret_cast<const char*>(data), n);
}

// Scale that keeps a w x h picture within kMaxImageSide.
float BoundedScale(float w, float h, float wanted) {
  float side = std::max(w, h) * wanted;
  return side > kMaxImageSide ? wanted * kMaxImageSide / side : wanted;
}

struct PixmapDropper {
  fz_context* ctx;
  void operator()(fz_pixmap* pix) const { fz_drop_pixmap(ctx, pix); }
};
using HeldPixmap = std::unique_ptr<fz_pixmap, PixmapDropper>;

struct BufferDropper {
  fz_context* ctx;
  void operator()(fz_buffer* buf) const { fz_drop_buffer(ctx, buf); }
};
using HeldBuffer = std::unique_ptr<fz_buffer, BufferDropper>;

// MuPDF's own writer, for pixmaps with alpha (which it un-premultiplies).
std::string MupdfPng(fz_context* ctx, fz_pixmap* pix) {
  fz_buffer* png = nullptr;
  if (!MupdfSucceeds(ctx, [&] {
        png = fz_new_buffer_from_pixmap_as_png(ctx, pix, fz_default_color_params);
      })) {
    return {};
  }
  HeldBuffer held(png, BufferDropper{ctx});
  return BufferBytes(ctx, png);
}

// A stencil mask (an /ImageMask image) decodes to coverage alone, with no
// colour space: the picture is its ink, black on white.
fz_pixmap* InkOfMask(fz_context* ctx, fz_pixmap* mask) {
  const int w = fz_pixmap_width(ctx, mask), h = fz_pixmap_height(ctx, mask);
  fz_pixmap* ink = fz_new_pixmap(ctx, fz_device_gray(ctx), w, h, nullptr, 0);
  ink->xres = mask->xres;
  ink->yres = mask->yres;
  for (int y = 0; y < h; ++y) {
    const unsigned char* from = fz_pixmap_samples(ctx, mask) + y * fz_pixmap_stride(ctx, mask);
    unsigned char* to = fz_pixmap_samples(ctx, ink) + y * fz_pixmap_stride(ctx, ink);
    for (int x = 0; x < w; ++x) to[x] = static_cast<unsigned char>(255 - from[x]);
  }
  return ink;
}

// A new reference to the pixmap in a form PNG holds: gray or RGB (CMYK and
// other colour spaces converted to RGB), a stencil mask as its ink.
fz_pixmap* Printable(fz_context* ctx, fz_pixmap* pix) {
  fz_colorspace* cs = fz_pixmap_colorspace(ctx, pix);
  if (!cs) return InkOfMask(ctx, pix);
  if (fz_colorspace_is_gray(ctx, cs) || fz_colorspace_is_rgb(ctx, cs))
    return fz_keep_pixmap(ctx, pix);
  return fz_convert_pixmap(ctx, pix, fz_device_rgb(ctx), nullptr, nullptr, fz_default_color_params,
                           1);
}

PageImage DecodeImage(fz_context* ctx, fz_image* image) {
  PageImage out;
  fz_compressed_buffer* cb = fz_compressed_image_buffer(ctx, image);
  if (cb && cb->params.type == FZ_IMAGE_JPEG && cb->buffer && (image->n == 1 || image->n == 3) &&
      !image->mask) {
    out.media_type = "image/jpeg";
    out.bytes = BufferBytes(ctx, cb->buffer);
    return out;
  }
  fz_pixmap* decoded = nullptr;
  fz_pixmap* printable = nullptr;
  fz_var(decoded);
  fz_var(printable);
  fz_try(ctx) {
    float s = BoundedScale(image->w, image->h, 1);
    fz_matrix ctm = fz_scale(image->w * s, image->h * s);
    int w = 0, h = 0;
    decoded = fz_get_pixmap_from_image(ctx, image, nullptr, &ctm, &w, &h);
    printable = Printable(ctx, decoded);
  }
  fz_always(ctx) {
    fz_drop_pixmap(ctx, decoded);
  }
  fz_catch(ctx) {
    return out;
  }
  HeldPixmap held(printable, PixmapDropper{ctx});
  out.bytes = PngOf(ctx, printable);
  out.media_type = "image/png";
  return out;
}

}  // namespace

std::string PngOf(fz_context* ctx, fz_pixmap* pix) {
  fz_colorspace* cs = fz_pixmap_colorspace(ctx, pix);
  const int n = fz_pixmap_components(ctx, pix);
  bool opaque_gray_or_rgb =
      cs && !fz_pixmap_alpha(ctx, pix) && !fz_pixmap_spots(ctx, pix) &&
      ((n == 1 && fz_colorspace_is_gray(ctx, cs)) || (n == 3 && fz_colorspace_is_rgb(ctx, cs)));
  if (!opaque_gray_or_rgb) return MupdfPng(ctx, pix);
  PngCanvas canvas(fz_pixmap_width(ctx, pix), fz_pixmap_height(ctx, pix), n);
  const size_t row = static_cast<size_t>(canvas.width()) * n;
  for (int y = 0; y < canvas.height(); ++y) {
    const unsigned char* from = fz_pixmap_samples(ctx, pix) + y * fz_pixmap_stride(ctx, pix);
    std::copy(from, from + row, canvas.samples() + y * canvas.stride());
  }
  return canvas.Encode(pix->xres, pix->yres);
}

std::vector<PageImage> ImagesOf(fz_context* ctx, fz_stext_page* text, fz_point origin,
                                const Box& page_box) {
  std::vector<PageImage> out;
  for (fz_stext_block* b = text->first_block; b; b = b->next) {
    if (b->type != FZ_STEXT_BLOCK_IMAGE) continue;
    Box box{b->bbox.x0 - origin.x, b->bbox.y0 - origin.y, b->bbox.x1 - origin.x,
            b->bbox.y1 - origin.y};
    box = {std::max(box.x0, 0.f), std::max(box.y0, 0.f), std::min(box.x1, page_box.x1),
           std::min(box.y1, page_box.y1)};
    if (box.Width() < kTinyImage || box.Height() < kTinyImage) continue;
    PageImage img = DecodeImage(ctx, b->u.i.image);
    if (img.bytes.empty()) continue;
    img.box = box;
    out.push_back(std::move(img));
  }
  return out;
}

PageImage RenderArea(fz_context* ctx, fz_page* page, const Box& area, fz_cookie* cookie) {
  PageImage out;
  out.box = area;
  fz_matrix ctm;
  fz_irect bbox;
  fz_try(ctx) {
    fz_rect bounds = fz_bound_page(ctx, page);
    float s = BoundedScale(area.Width(), area.Height(), 150.f / 72);
    ctm = fz_scale(s, s);
    fz_rect clip{area.x0 + bounds.x0, area.y0 + bounds.y0, area.x1 + bounds.x0,
                 area.y1 + bounds.y0};
    bbox = fz_round_rect(fz_transform_rect(clip, ctm));
  }
  fz_catch(ctx) {
    return out;
  }
  // MuPDF draws straight into the rows the PNG writer deflates.
  PngCanvas canvas(bbox.x1 - bbox.x0, bbox.y1 - bbox.y0, 3);
  fz_pixmap* pix = nullptr;
  fz_device* dev = nullptr;
  fz_var(pix);
  fz_var(dev);
  bool drawn = false;
  int xres = 0, yres = 0;
  fz_var(drawn);
  fz_var(xres);
  fz_var(yres);
  fz_try(ctx) {
    pix = fz_new_pixmap_with_data(ctx, fz_device_rgb(ctx), canvas.width(), canvas.height(), nullptr,
                                  0, static_cast<int>(canvas.stride()), canvas.samples());
    pix->x = bbox.x0;
    pix->y = bbox.y0;
    xres = pix->xres;
    yres = pix->yres;
    fz_clear_pixmap_with_value(ctx, pix, 0xFF);
    dev = fz_new_draw_device(ctx, fz_identity, pix);
    // Within the page's budget: a page cut short draws what was read.
    RunPage(ctx, page, dev, ctm, cookie);
    fz_close_device(ctx, dev);
    drawn = true;
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) {
    drawn = false;
  }
  if (!drawn) return out;
  out.bytes = canvas.Encode(xres, yres);
  out.media_type = "image/png";
  return out;
}

}  // namespace pdf
