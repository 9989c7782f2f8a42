#include "page_images.h"

#include <gtest/gtest.h>

#include "mupdf_session.h"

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

TEST(PngOf, GrayPicturesShrinkToGrayAndEveryPixelSurvives) {
  MupdfSession session;
  fz_context* ctx = session.context();
  struct Case {
    const char* what;
    bool tinted_last_pixel;
    int components;
  } cases[] = {{"all gray", false, 1}, {"one coloured pixel, the last", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fz_pixmap* rgb = fz_new_pixmap(ctx, fz_device_rgb(ctx), 7, 5, nullptr, 0);
    unsigned char* s = fz_pixmap_samples(ctx, rgb);
    for (int i = 0; i < 7 * 5; ++i) s[3 * i] = s[3 * i + 1] = s[3 * i + 2] = i * 7;
    if (c.tinted_last_pixel) s[3 * 7 * 5 - 1] ^= 1;

    std::string png = PngOf(ctx, rgb);
    ASSERT_FALSE(png.empty());
    fz_buffer* buf = fz_new_buffer_from_copied_data(
        ctx, reinterpret_cast<const unsigned char*>(png.data()), png.size());
    fz_image* image = fz_new_image_from_buffer(ctx, buf);
    fz_pixmap* back = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(fz_pixmap_components(ctx, back), c.components);
    fz_pixmap* as_rgb = fz_pixmap_components(ctx, back) == 3
                            ? fz_keep_pixmap(ctx, back)
                            : fz_convert_pixmap(ctx, back, fz_device_rgb(ctx), nullptr, nullptr,
                                                fz_default_color_params, 0);
    EXPECT_EQ(Samples(ctx, as_rgb), Samples(ctx, rgb));
    fz_drop_pixmap(ctx, as_rgb);
    fz_drop_pixmap(ctx, back);
    fz_drop_image(ctx, image);
    fz_drop_buffer(ctx, buf);
    fz_drop_pixmap(ctx, rgb);
  }
}

}  // namespace
}  // namespace pdf
