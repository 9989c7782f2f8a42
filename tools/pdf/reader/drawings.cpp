#include "drawings.h"

#include <algorithm>

namespace pdf {

namespace {

struct ShapeDevice {
  fz_device super;
  std::vector<Shape>* shapes;
  size_t limit;  // the shapes' capacity, set aside beforehand
  fz_point origin;
};

void Record(fz_context* ctx, fz_device* dev, const fz_path* path, fz_matrix ctm, bool filled) {
  auto* d = reinterpret_cast<ShapeDevice*>(dev);
  if (d->shapes->size() >= d->limit) return;
  // A stroke's own path, not its painted outline: MuPDF pads a mitred
  // stroke's bounds by the miter limit, which makes a hairline rule look
  // several points thick.
  fz_rect r = fz_bound_path(ctx, path, nullptr, ctm);
  d->shapes->push_back(
      {{r.x0 - d->origin.x, r.y0 - d->origin.y, r.x1 - d->origin.x, r.y1 - d->origin.y}, filled});
}

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix ctm,
              fz_colorspace*, const float*, float, fz_color_params) {
  Record(ctx, dev, path, ctm, true);
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state*,
                fz_matrix ctm, fz_colorspace*, const float*, float, fz_color_params) {
  Record(ctx, dev, path, ctm, false);
}

}  // namespace

void RecordShapes(fz_context* ctx, fz_display_list* list, fz_point origin, fz_cookie* cookie,
                  std::vector<Shape>& out) {
  auto* dev = reinterpret_cast<ShapeDevice*>(fz_new_device_of_size(ctx, sizeof(ShapeDevice)));
  dev->super.fill_path = FillPath;
  dev->super.stroke_path = StrokePath;
  dev->shapes = &out;
  dev->limit = std::min(out.size() + kMaxShapes, out.capacity());
  dev->origin = origin;
  fz_try(ctx) {
    fz_run_display_list(ctx, list, &dev->super, fz_identity, fz_infinite_rect, cookie);
    fz_close_device(ctx, &dev->super);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, &dev->super);
  }
  fz_catch(ctx) {
    fz_rethrow(ctx);
  }
}

}  // namespace pdf
