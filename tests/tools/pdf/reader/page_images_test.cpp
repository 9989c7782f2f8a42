#include "reader/page_images.h"

#include <gtest/gtest.h>

#include "reader/mupdf_session.h"

namespace pdf {
namespace {

// Samples of a pixmap, row after row, without padding.
std::vector<unsigned char> Samples(fz_context* ctx, fz_pixmap* pix) {
  std::vector<unsigned char> out;
  int row = fz_pixmap_width(ctx, pix) * fz_pixmap_components(ctx, pix);
  for (int y = 0; y < fz_pixmap_height(ctx, pix); ++y) {
    const unsigned char* p = fz_pixmap_samples(ctx, pix) + y * fz_pixmap_stride(ctx, pix);
    out.insert(out.end(), p, p + row);
  }
  return out;
}

TEST(PngOf, EveryPixelSurvivesAndGrayPicturesShrinkToGray) {
  MupdfSession session;
  fz_context* ctx = session.context();
  struct Case {
    const char* what;
    fz_colorspace* colorspace;
    int alpha;
    bool tinted_last_pixel;
    int components_read_back;
  } cases[] = {
      {"gray pixels in RGB", fz_device_rgb(ctx), 0, false, 1},
      {"one coloured pixel, the last", fz_device_rgb(ctx), 0, true, 3},
      {"a gray pixmap", fz_device_gray(ctx), 0, false, 1},
      {"RGB with alpha", fz_device_rgb(ctx), 1, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = 7, h = 5;
    fz_pixmap* pix = fz_new_pixmap(ctx, c.colorspace, w, h, nullptr, c.alpha);
    fz_set_pixmap_resolution(ctx, pix, 150, 150);
    const int n = fz_pixmap_components(ctx, pix);
    unsigned char* s = fz_pixmap_samples(ctx, pix);
    for (int i = 0; i < w * h * n; ++i) s[i] = c.alpha && i % n == n - 1 ? 255 : (i / n) * 7;
    if (c.tinted_last_pixel) s[w * h * n - 1] ^= 1;

    std::string png = PngOf(ctx, pix);
    ASSERT_FALSE(png.empty());
    fz_buffer* buf = fz_new_buffer_from_copied_data(
        ctx, reinterpret_cast<const unsigned char*>(png.data()), png.size());
    fz_image* image = fz_new_image_from_buffer(ctx, buf);
    fz_pixmap* back = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(fz_pixmap_components(ctx, back), c.components_read_back);
    EXPECT_EQ(image->xres, 150);
    fz_pixmap* same_kind = fz_pixmap_components(ctx, back) == n
                               ? fz_keep_pixmap(ctx, back)
                               : fz_convert_pixmap(ctx, back, c.colorspace, nullptr, nullptr,
                                                   fz_default_color_params, c.alpha);
    EXPECT_EQ(Samples(ctx, same_kind), Samples(ctx, pix));
    fz_drop_pixmap(ctx, same_kind);
    fz_drop_pixmap(ctx, back);
    fz_drop_image(ctx, image);
    fz_drop_buffer(ctx, buf);
    fz_drop_pixmap(ctx, pix);
  }
}

TEST(ImagesOf, StencilMasksOfAnySizeBecomeTheirInkBlackOnWhite) {
  // Masks of 64, 400 and 504 by 480 pixels, each row in stripes four
  // pixels wide: ink (sample 0), then none.
  MupdfSession session;
  fz_context* ctx = session.context();
  pdf_document* doc = pdf_open_document(ctx, PDF_FIXTURES "/hostile/image_masks.pdf");
  fz_page* page = fz_load_page(ctx, &doc->super, 0);
  fz_stext_options options{FZ_STEXT_PRESERVE_IMAGES, 0};
  fz_stext_page* text = fz_new_stext_page_from_page(ctx, page, &options);
  std::vector<PageImage> images = ImagesOf(ctx, text, {0, 0}, {0, 0, 420, 595});
  ASSERT_EQ(images.size(), 3u);
  for (const PageImage& image : images) {
    ASSERT_EQ(image.media_type, "image/png");
    fz_buffer* buf = fz_new_buffer_from_copied_data(
        ctx, reinterpret_cast<const unsigned char*>(image.bytes.data()), image.bytes.size());
    fz_image* png = fz_new_image_from_buffer(ctx, buf);
    fz_pixmap* pix = fz_get_pixmap_from_image(ctx, png, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(fz_pixmap_components(ctx, pix), 1);
    std::vector<unsigned char> samples = Samples(ctx, pix);
    EXPECT_EQ(std::vector<unsigned char>(samples.begin(), samples.begin() + 9),
              (std::vector<unsigned char>{0, 0, 0, 0, 255, 255, 255, 255, 0}));
    fz_drop_pixmap(ctx, pix);
    fz_drop_image(ctx, png);
    fz_drop_buffer(ctx, buf);
  }
  fz_drop_stext_page(ctx, text);
  fz_drop_page(ctx, page);
  pdf_drop_document(ctx, doc);
}

}  // namespace
}  // namespace pdf
