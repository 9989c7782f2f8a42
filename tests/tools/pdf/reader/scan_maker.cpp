#include "scan_maker.h"

#include <leptonica/allheaders.h>

#include <cmath>
#include <stdexcept>

#include "reader/mupdf_session.h"
#include "reader/ocr_image.h"

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf::testing {

namespace {

// A gray MuPDF pixmap of the image (which the caller drops).
fz_pixmap* PixmapOf(fz_context* ctx, Pix* pix) {
  const int w = pixGetWidth(pix), h = pixGetHeight(pix), wpl = pixGetWpl(pix);
  fz_pixmap* out = fz_new_pixmap(ctx, fz_device_gray(ctx), w, h, nullptr, 0);
  for (int y = 0; y < h; ++y) {
    l_uint32* line = pixGetData(pix) + y * wpl;
    unsigned char* to = fz_pixmap_samples(ctx, out) + y * fz_pixmap_stride(ctx, out);
    for (int x = 0; x < w; ++x) to[x] = static_cast<unsigned char>(GET_DATA_BYTE(line, x));
  }
  return out;
}

// Appends a page showing only the image, at `dpi`.
void AddImagePage(fz_context* ctx, pdf_document* out, Pix* image, float dpi) {
  fz_pixmap* pixmap = PixmapOf(ctx, image);
  fz_image* picture = fz_new_image_from_pixmap(ctx, pixmap, nullptr);
  float w = fz_pixmap_width(ctx, pixmap) * 72 / dpi, h = fz_pixmap_height(ctx, pixmap) * 72 / dpi;
  pdf_obj* resources = pdf_new_dict(ctx, out, 1);
  pdf_obj* xobjects = pdf_dict_put_dict(ctx, resources, PDF_NAME(XObject), 1);
  pdf_obj* ref = pdf_add_image(ctx, out, picture);
  pdf_dict_puts_drop(ctx, xobjects, "Scan", ref);
  fz_buffer* contents = fz_new_buffer(ctx, 64);
  fz_append_printf(ctx, contents, "q %g 0 0 %g 0 0 cm /Scan Do Q", w, h);
  pdf_obj* page = pdf_add_page(ctx, out, {0, 0, w, h}, 0, resources, contents);
  pdf_insert_page(ctx, out, -1, page);
  pdf_drop_obj(ctx, page);
  fz_drop_buffer(ctx, contents);
  pdf_drop_obj(ctx, resources);
  fz_drop_image(ctx, picture);
  fz_drop_pixmap(ctx, pixmap);
}

void Save(fz_context* ctx, pdf_document* out, const std::string& path, const ScanInfo& info) {
  if (!info.title.empty() || !info.creator.empty()) {
    pdf_obj* dict = pdf_add_new_dict(ctx, out, 2);
    if (!info.title.empty())
      pdf_dict_put_text_string(ctx, dict, PDF_NAME(Title), info.title.c_str());
    if (!info.creator.empty())
      pdf_dict_put_text_string(ctx, dict, PDF_NAME(Creator), info.creator.c_str());
    pdf_dict_put_drop(ctx, pdf_trailer(ctx, out), PDF_NAME(Info), dict);
  }
  if (!info.language.empty()) {
    pdf_obj* catalog = pdf_dict_get(ctx, pdf_trailer(ctx, out), PDF_NAME(Root));
    pdf_dict_put_text_string(ctx, catalog, PDF_NAME(Lang), info.language.c_str());
  }
  pdf_save_document(ctx, out, path.c_str(), nullptr);
}

}  // namespace

void WriteScan(const std::string& source, const std::vector<ScannedPage>& pages,
               const std::string& path, float dpi, const ScanInfo& info) {
  MupdfSession session;
  fz_context* ctx = session.context();
  OpenDocument doc(ctx, source);
  pdf_document* out = pdf_create_document(ctx);
  for (const ScannedPage& p : pages) {
    fz_page* page = fz_load_page(ctx, doc.get(), p.source_page);
    fz_pixmap* drawn =
        fz_new_pixmap_from_page(ctx, page, fz_scale(dpi / 72, dpi / 72), fz_device_gray(ctx), 0);
    HeldPix gray = PixFromSamples(fz_pixmap_samples(ctx, drawn), fz_pixmap_width(ctx, drawn),
                                  fz_pixmap_height(ctx, drawn), fz_pixmap_stride(ctx, drawn), 1);
    fz_drop_pixmap(ctx, drawn);
    fz_drop_page(ctx, page);
    HeldPix scanned = Upright(gray.get(), p.quarter_turns, p.skew_degrees);
    AddImagePage(ctx, out, scanned.get(), dpi);
  }
  Save(ctx, out, path, info);
  pdf_drop_document(ctx, out);
}

void WritePhotographScan(const std::string& path) {
  constexpr float kDpi = 150;
  const int w = 1000, h = 1400;
  HeldPix photo(pixCreate(w, h, 8));
  for (int y = 0; y < h; ++y) {
    l_uint32* line = pixGetData(photo.get()) + y * pixGetWpl(photo.get());
    for (int x = 0; x < w; ++x) {
      double shade =
          128 + 60 * std::sin(x / 90.0) * std::cos(y / 70.0) + 40 * std::sin((x + y) / 200.0);
      SET_DATA_BYTE(line, x, static_cast<int>(shade));
    }
  }
  MupdfSession session;
  fz_context* ctx = session.context();
  pdf_document* out = pdf_create_document(ctx);
  AddImagePage(ctx, out, photo.get(), kDpi);
  Save(ctx, out, path, {});
  pdf_drop_document(ctx, out);
}

}  // namespace pdf::testing
