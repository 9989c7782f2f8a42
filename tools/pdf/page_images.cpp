#include "page_images.h"

#include <algorithm>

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

// Whether every pixel of RGB samples is gray.
bool AllGray(const unsigned char* samples, int w, int h, std::ptrdiff_t stride) {
  for (int y = 0; y < h; ++y) {
    const unsigned char* p = samples + y * stride;
    for (int x = 0; x < w; ++x, p += 3) {
      if (p[0] != p[1] || p[1] != p[2]) return false;
    }
  }
  return true;
}

// MuPDF's own writer, for pixmaps with alpha (which it un-premultiplies).
std::string MupdfPng(fz_context* ctx, fz_pixmap* pix) {
  fz_buffer* png = nullptr;
  std::string bytes;
  fz_var(png);
  fz_try(ctx) {
    png = fz_new_buffer_from_pixmap_as_png(ctx, pix, fz_default_color_params);
    bytes = BufferBytes(ctx, png);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, png);
  }
  fz_catch(ctx) {
    bytes.clear();
  }
  return bytes;
}

// Converts to RGB (PNG cannot hold CMYK) and drops alpha-only masks.
fz_pixmap* Printable(fz_context* ctx, fz_pixmap* pix) {
  fz_colorspace* cs = fz_pixmap_colorspace(ctx, pix);
  if (cs && (fz_colorspace_is_gray(ctx, cs) || fz_colorspace_is_rgb(ctx, cs))) return pix;
  fz_pixmap* rgb =
      fz_convert_pixmap(ctx, pix, fz_device_rgb(ctx), nullptr, nullptr, fz_default_color_params, 1);
  fz_drop_pixmap(ctx, pix);
  return rgb;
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
  fz_pixmap* pix = nullptr;
  fz_var(pix);
  fz_try(ctx) {
    float s = BoundedScale(image->w, image->h, 1);
    fz_matrix ctm = fz_scale(image->w * s, image->h * s);
    int w = 0, h = 0;
    pix = Printable(ctx, fz_get_pixmap_from_image(ctx, image, nullptr, &ctm, &w, &h));
    out.bytes = PngOf(ctx, pix);
    out.media_type = "image/png";
  }
  fz_always(ctx) {
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) {
    out.bytes.clear();
  }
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
  PngPixels pixels;
  pixels.samples = fz_pixmap_samples(ctx, pix);
  pixels.width = fz_pixmap_width(ctx, pix);
  pixels.height = fz_pixmap_height(ctx, pix);
  pixels.stride = fz_pixmap_stride(ctx, pix);
  pixels.channels = n;
  pixels.gray = n == 3 && AllGray(pixels.samples, pixels.width, pixels.height, pixels.stride);
  pixels.xres = pix->xres;
  pixels.yres = pix->yres;
  return EncodePng(pixels);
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

PageImage RenderArea(fz_context* ctx, fz_page* page, const Box& area) {
  PageImage out;
  out.box = area;
  fz_pixmap* pix = nullptr;
  fz_device* dev = nullptr;
  fz_var(pix);
  fz_var(dev);
  fz_try(ctx) {
    fz_rect bounds = fz_bound_page(ctx, page);
    float s = BoundedScale(area.Width(), area.Height(), 150.f / 72);
    fz_matrix ctm = fz_scale(s, s);
    fz_rect clip{area.x0 + bounds.x0, area.y0 + bounds.y0, area.x1 + bounds.x0,
                 area.y1 + bounds.y0};
    pix = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx),
                                  fz_round_rect(fz_transform_rect(clip, ctm)), nullptr, 0);
    fz_clear_pixmap_with_value(ctx, pix, 0xFF);
    dev = fz_new_draw_device(ctx, fz_identity, pix);
    fz_run_page(ctx, page, dev, ctm, nullptr);
    fz_close_device(ctx, dev);
    out.bytes = PngOf(ctx, pix);
    out.media_type = "image/png";
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) {
    out.bytes.clear();
  }
  return out;
}

PageImage RenderPage(fz_context* ctx, fz_page* page, const Box& page_box) {
  return RenderArea(ctx, page, page_box);
}

}  // namespace pdf
