#include "page_budget.h"

#include <algorithm>

namespace pdf {

namespace {

// What a drawing call leaves open on the device: closed in the reverse
// order when a page is cut, so the list draws what it holds.
enum class Open : unsigned char { kClip, kMask, kGroup, kTile, kLayer };
constexpr int kMaxOpen = 4096;

// A device in front of the list device: it forwards the page's drawing
// calls until the budget is spent, then stops the page by throwing
// FZ_ERROR_ABORT, which MuPDF's interpreter passes up from any depth of
// nested forms and patterns. Calls that close what is open are dropped
// once the page is cut; Finish closes what the list still has open.
struct BudgetDevice {
  fz_device super;
  fz_device* list;  // the target
  fz_cookie* cookie;
  size_t calls;
  size_t bytes;
  size_t glyphs;
  bool spent;
  int images_left_out;
  int depth;
  Open open[kMaxOpen];
};

BudgetDevice* Of(fz_device* dev) {
  return reinterpret_cast<BudgetDevice*>(dev);
}

bool Aborted(const fz_cookie* cookie) {
  return *static_cast<const volatile int*>(&cookie->abort) != 0;
}

// Counts one call carrying `bytes` of data and drawing `glyphs`; throws
// once the budget is spent (or the watchdog has aborted the page).
void Charge(fz_context* ctx, BudgetDevice* d, size_t bytes, size_t glyphs = 0) {
  // An entry of the display list with the graphics state it keeps.
  constexpr size_t kCallBytes = 256;
  d->calls += 1;
  d->bytes += kCallBytes + bytes;
  d->glyphs += glyphs;
  if (!d->spent &&
      (d->calls > kMaxPageCalls || d->bytes > kMaxPageBytes || d->glyphs > kMaxPageGlyphs ||
       d->cookie->progress > kMaxStreamOperators || Aborted(d->cookie))) {
    d->spent = true;
  }
  if (d->spent) fz_throw(ctx, FZ_ERROR_ABORT, "page budget spent");
}

// Opens a container on the list, or cuts the page when they nest too deep.
void Push(fz_context* ctx, BudgetDevice* d, Open what) {
  if (d->depth == kMaxOpen) {
    d->spent = true;
    fz_throw(ctx, FZ_ERROR_ABORT, "page budget spent");
  }
  d->open[d->depth++] = what;
}

// Whether a closing call may go on to the list: it must close what is open
// there, and nothing goes on once the page is cut.
bool Pop(BudgetDevice* d, Open what) {
  if (d->spent || d->depth == 0 || d->open[d->depth - 1] != what) return false;
  --d->depth;
  return true;
}

// The text a call keeps: each call makes its own text object.
size_t TextBytes(const fz_text* text) {
  size_t bytes = sizeof(fz_text);
  for (const fz_text_span* span = text->head; span; span = span->next)
    bytes += sizeof(fz_text_span) + static_cast<size_t>(span->len) * sizeof(fz_text_item);
  return bytes;
}

size_t Glyphs(const fz_text* text) {
  size_t glyphs = 0;
  for (const fz_text_span* span = text->head; span; span = span->next)
    glyphs += static_cast<size_t>(span->len);
  return glyphs;
}

size_t PathBytes(const fz_path* path) {
  return static_cast<size_t>(fz_packed_path_size(path));
}

// Whether the image, decoded at the size it declares, would pass
// kMaxImageBytes (a byte per component and pixel, as MuPDF decodes it,
// and one for alpha).
bool TooLarge(const fz_image* image) {
  size_t pixels =
      static_cast<size_t>(std::max(0, image->w)) * static_cast<size_t>(std::max(0, image->h));
  return pixels > kMaxImageBytes / (static_cast<size_t>(image->n) + 1);
}

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  Charge(ctx, Of(dev), PathBytes(path));
  fz_fill_path(ctx, Of(dev)->list, path, even_odd, ctm, cs, color, alpha, params);
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                fz_color_params params) {
  Charge(ctx, Of(dev), PathBytes(path));
  fz_stroke_path(ctx, Of(dev)->list, path, stroke, ctm, cs, color, alpha, params);
}

void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
              fz_rect scissor) {
  Charge(ctx, Of(dev), PathBytes(path));
  Push(ctx, Of(dev), Open::kClip);
  fz_clip_path(ctx, Of(dev)->list, path, even_odd, ctm, scissor);
}

void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  Charge(ctx, Of(dev), PathBytes(path));
  Push(ctx, Of(dev), Open::kClip);
  fz_clip_stroke_path(ctx, Of(dev)->list, path, stroke, ctm, scissor);
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  Charge(ctx, Of(dev), TextBytes(text), Glyphs(text));
  fz_fill_text(ctx, Of(dev)->list, text, ctm, cs, color, alpha, params);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                fz_color_params params) {
  Charge(ctx, Of(dev), TextBytes(text), Glyphs(text));
  fz_stroke_text(ctx, Of(dev)->list, text, stroke, ctm, cs, color, alpha, params);
}

void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_rect scissor) {
  Charge(ctx, Of(dev), TextBytes(text), Glyphs(text));
  Push(ctx, Of(dev), Open::kClip);
  fz_clip_text(ctx, Of(dev)->list, text, ctm, scissor);
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  Charge(ctx, Of(dev), TextBytes(text), Glyphs(text));
  Push(ctx, Of(dev), Open::kClip);
  fz_clip_stroke_text(ctx, Of(dev)->list, text, stroke, ctm, scissor);
}

void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  Charge(ctx, Of(dev), TextBytes(text), Glyphs(text));
  fz_ignore_text(ctx, Of(dev)->list, text, ctm);
}

void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params) {
  Charge(ctx, Of(dev), 0);
  fz_fill_shade(ctx, Of(dev)->list, shade, ctm, alpha, params);
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params) {
  Charge(ctx, Of(dev), 0);
  if (TooLarge(image)) {
    ++Of(dev)->images_left_out;
    return;
  }
  fz_fill_image(ctx, Of(dev)->list, image, ctm, alpha, params);
}

void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  Charge(ctx, Of(dev), 0);
  if (TooLarge(image)) {
    ++Of(dev)->images_left_out;
    return;
  }
  fz_fill_image_mask(ctx, Of(dev)->list, image, ctm, cs, color, alpha, params);
}

void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_rect scissor) {
  Charge(ctx, Of(dev), 0);
  Push(ctx, Of(dev), Open::kClip);
  if (!TooLarge(image)) {
    fz_clip_image_mask(ctx, Of(dev)->list, image, ctm, scissor);
    return;
  }
  // A mask too large to decode shows nothing through it.
  ++Of(dev)->images_left_out;
  fz_path* nothing = fz_new_path(ctx);
  fz_try(ctx) {
    fz_clip_path(ctx, Of(dev)->list, nothing, 0, ctm, scissor);
  }
  fz_always(ctx) {
    fz_drop_path(ctx, nothing);
  }
  fz_catch(ctx) {
    fz_rethrow(ctx);
  }
}

void PopClip(fz_context* ctx, fz_device* dev) {
  if (Pop(Of(dev), Open::kClip)) fz_pop_clip(ctx, Of(dev)->list);
}

void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs,
               const float* bc, fz_color_params params) {
  Charge(ctx, Of(dev), 0);
  Push(ctx, Of(dev), Open::kMask);
  fz_begin_mask(ctx, Of(dev)->list, area, luminosity, cs, bc, params);
}

void EndMask(fz_context* ctx, fz_device* dev) {
  // The mask, once drawn, clips what follows until its pop_clip.
  if (!Pop(Of(dev), Open::kMask)) return;
  Of(dev)->open[Of(dev)->depth++] = Open::kClip;
  fz_end_mask(ctx, Of(dev)->list);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated,
                int knockout, int blendmode, float alpha) {
  Charge(ctx, Of(dev), 0);
  Push(ctx, Of(dev), Open::kGroup);
  fz_begin_group(ctx, Of(dev)->list, area, cs, isolated, knockout, blendmode, alpha);
}

void EndGroup(fz_context* ctx, fz_device* dev) {
  if (Pop(Of(dev), Open::kGroup)) fz_end_group(ctx, Of(dev)->list);
}

int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
              fz_matrix ctm, int id) {
  Charge(ctx, Of(dev), 0);
  Push(ctx, Of(dev), Open::kTile);
  return fz_begin_tile_id(ctx, Of(dev)->list, area, view, xstep, ystep, ctm, id);
}

void EndTile(fz_context* ctx, fz_device* dev) {
  if (Pop(Of(dev), Open::kTile)) fz_end_tile(ctx, Of(dev)->list);
}

void BeginLayer(fz_context* ctx, fz_device* dev, const char* name) {
  Charge(ctx, Of(dev), 0);
  Push(ctx, Of(dev), Open::kLayer);
  fz_begin_layer(ctx, Of(dev)->list, name);
}

void EndLayer(fz_context* ctx, fz_device* dev) {
  if (Pop(Of(dev), Open::kLayer)) fz_end_layer(ctx, Of(dev)->list);
}

void RenderFlags(fz_context* ctx, fz_device* dev, int set, int clear) {
  if (!Of(dev)->spent) fz_render_flags(ctx, Of(dev)->list, set, clear);
}

void SetDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* spaces) {
  if (!Of(dev)->spent) fz_set_default_colorspaces(ctx, Of(dev)->list, spaces);
}

BudgetDevice* NewBudgetDevice(fz_context* ctx, fz_device* list, fz_cookie* cookie) {
  auto* d = reinterpret_cast<BudgetDevice*>(fz_new_device_of_size(ctx, sizeof(BudgetDevice)));
  d->list = list;
  d->cookie = cookie;
  fz_device& dev = d->super;
  dev.fill_path = FillPath;
  dev.stroke_path = StrokePath;
  dev.clip_path = ClipPath;
  dev.clip_stroke_path = ClipStrokePath;
  dev.fill_text = FillText;
  dev.stroke_text = StrokeText;
  dev.clip_text = ClipText;
  dev.clip_stroke_text = ClipStrokeText;
  dev.ignore_text = IgnoreText;
  dev.fill_shade = FillShade;
  dev.fill_image = FillImage;
  dev.fill_image_mask = FillImageMask;
  dev.clip_image_mask = ClipImageMask;
  dev.pop_clip = PopClip;
  dev.begin_mask = BeginMask;
  dev.end_mask = EndMask;
  dev.begin_group = BeginGroup;
  dev.end_group = EndGroup;
  dev.begin_tile = BeginTile;
  dev.end_tile = EndTile;
  dev.begin_layer = BeginLayer;
  dev.end_layer = EndLayer;
  dev.render_flags = RenderFlags;
  dev.set_default_colorspaces = SetDefaultColorspaces;
  return d;
}

// Closes, innermost first, what a cut page left open on the list.
void CloseOpen(fz_context* ctx, BudgetDevice* d) {
  while (d->depth > 0) {
    switch (d->open[--d->depth]) {
      case Open::kClip:
        fz_pop_clip(ctx, d->list);
        break;
      case Open::kMask:
        // A mask cut while being drawn: end it, then drop the clip it makes.
        fz_end_mask(ctx, d->list);
        fz_pop_clip(ctx, d->list);
        break;
      case Open::kGroup:
        fz_end_group(ctx, d->list);
        break;
      case Open::kTile:
        fz_end_tile(ctx, d->list);
        break;
      case Open::kLayer:
        fz_end_layer(ctx, d->list);
        break;
    }
  }
}

}  // namespace

PageRun RunPage(fz_context* ctx, fz_page* page, fz_device* target, fz_matrix ctm,
                fz_cookie* cookie) {
  PageRun out;
  BudgetDevice* budget = nullptr;
  fz_var(budget);
  fz_try(ctx) {
    budget = NewBudgetDevice(ctx, target, cookie);
    fz_run_page(ctx, page, &budget->super, ctm, cookie);
  }
  fz_catch(ctx) {
    if (!budget) {
      out.damaged = true;
      return out;
    }
    if (fz_caught(ctx) != FZ_ERROR_ABORT && !budget->spent) out.damaged = true;
  }
  out.cut = budget->spent || Aborted(cookie);
  out.images_left_out = budget->images_left_out;
  fz_try(ctx) {
    CloseOpen(ctx, budget);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, &budget->super);
  }
  fz_catch(ctx) {
    out.damaged = true;
  }
  return out;
}

PageRecording RecordPage(fz_context* ctx, fz_page* page, fz_cookie* cookie) {
  PageRecording out;
  fz_display_list* list = nullptr;
  fz_device* dev = nullptr;
  fz_var(list);
  fz_var(dev);
  fz_try(ctx) {
    list = fz_new_display_list(ctx, fz_bound_page(ctx, page));
    dev = fz_new_list_device(ctx, list);
  }
  fz_catch(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_display_list(ctx, list);
    return out;
  }
  out.run = RunPage(ctx, page, dev, fz_identity, cookie);
  fz_try(ctx) {
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
  }
  fz_catch(ctx) {
    out.run.damaged = true;
  }
  out.list = list;
  return out;
}

}  // namespace pdf
