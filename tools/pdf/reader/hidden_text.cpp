#include "hidden_text.h"

#include "glyph_key.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace pdf {

namespace {

// Fills smaller than this (points, either way) are rules and marks, never
// what a line of text is set on.
constexpr float kMinBackgroundExtent = 3;

// Channels closer than this (of 255) read as one colour.
constexpr int kIndistinctChannel = 24;

// Clips nest deeper than this, and pages draw more fills than this, only
// in hostile files; beyond them a glyph is taken as visible.
constexpr size_t kMaxClipDepth = 256;
constexpr size_t kMaxFills = 8192;

struct HiddenTextDevice {
  fz_device super;
  HiddenGlyphs* out;
  size_t clip_depth;  // clips open, counted beyond the room kept for them
  int tile_depth;     // inside a tiling pattern's cell
};

HiddenTextDevice* Of(fz_device* dev) {
  return reinterpret_cast<HiddenTextDevice*>(dev);
}

std::uint32_t ToRgb(fz_context* ctx, fz_colorspace* cs, const float* colour,
                    fz_color_params params) {
  float rgb[3] = {0, 0, 0};
  if (cs) fz_convert_color(ctx, cs, colour, fz_device_rgb(ctx), rgb, nullptr, params);
  std::uint32_t packed = 0;
  for (float c : rgb)
    packed = packed << 8 | static_cast<std::uint32_t>(std::lround(fz_clamp(c, 0, 1) * 255));
  return packed;
}

// The area the clips leave visible.
fz_rect Visible(const HiddenTextDevice& d) {
  return d.out->clips().back();
}

// Whether the device saw more than it has room for: then it notes nothing
// more, and every glyph not noted is visible.
bool Overflowed(const HiddenTextDevice& d) {
  return d.clip_depth >= kMaxClipDepth || d.out->fills().size() >= kMaxFills;
}

void AddFill(fz_device* dev, fz_rect area, Background::Kind kind, std::uint32_t rgb = 0) {
  HiddenTextDevice* d = Of(dev);
  if (d->tile_depth > 0 || Overflowed(*d)) return;
  area = fz_intersect_rect(area, Visible(*d));
  if (area.x1 - area.x0 < kMinBackgroundExtent || area.y1 - area.y0 < kMinBackgroundExtent) return;
  d->out->fills().push_back({area, kind, rgb});
}

void PushClip(fz_device* dev, fz_rect area) {
  HiddenTextDevice* d = Of(dev);
  if (++d->clip_depth < kMaxClipDepth)
    d->out->clips().push_back(fz_intersect_rect(area, Visible(*d)));
}

// Whether two areas share a point. Far out on a huge page a glyph's cell
// rounds to a line or a point, which still shows.
bool Touches(const fz_rect& a, const fz_rect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The topmost fill under a glyph: one that holds both its middle and its
// origin on the baseline (a rule through or under the letters does not).
const Background* FillUnder(const HiddenTextDevice& d, fz_point middle, fz_point origin) {
  const std::vector<Background>& fills = d.out->fills();
  for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
    if (fz_is_point_inside_rect(middle, it->area) && fz_is_point_inside_rect(origin, it->area))
      return &*it;
  }
  return nullptr;
}

enum class Paint { kColour, kInvisible };

// Notes every glyph of `text`: hidden where clipped away, in the invisible
// mode over no picture, transparent, or in the colour of what is under it.
void NoteText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, Paint paint,
              std::uint32_t rgb = 0, float alpha = 1) {
  HiddenTextDevice* d = Of(dev);
  if (d->tile_depth > 0 || Overflowed(*d)) return;
  ForEachGlyph(ctx, text, ctm, [&](fz_point origin, float advance, fz_matrix trm) {
    // The glyph's cell and its middle, in the glyph's own space (an em
    // high): a glyph is clipped away when none of its cell shows.
    fz_rect cell = fz_transform_rect(fz_make_rect(0, 0, std::max(advance, 0.1f), 0.7f), trm);
    fz_point middle = fz_transform_point(fz_make_point(advance / 2, 0.3f), trm);
    bool visible = alpha > 0 && Touches(cell, Visible(*d));
    if (visible) {
      const Background* under = FillUnder(*d, middle, origin);
      if (paint == Paint::kInvisible) {
        visible = under && under->kind == Background::kPicture;
      } else if (!under) {
        visible = !IndistinctColours(rgb, 0xFFFFFF);  // the page is white
      } else if (under->kind == Background::kColour) {
        visible = !IndistinctColours(rgb, under->rgb);
      }
    }
    d->out->Note(origin, visible);
  });
}

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix ctm,
              fz_colorspace* cs, const float* colour, float alpha, fz_color_params params) {
  fz_rect area = fz_bound_path(ctx, path, nullptr, ctm);
  if (alpha >= 1)
    AddFill(dev, area, Background::kColour, ToRgb(ctx, cs, colour, params));
  else if (alpha > 0)
    AddFill(dev, area, Background::kMixed);
}

void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params) {
  if (alpha > 0) AddFill(dev, fz_bound_shade(ctx, shade, ctm), Background::kMixed);
}

void FillImage(fz_context*, fz_device* dev, fz_image*, fz_matrix ctm, float alpha,
               fz_color_params) {
  if (alpha > 0) AddFill(dev, fz_transform_rect(fz_unit_rect, ctm), Background::kPicture);
}

void FillImageMask(fz_context*, fz_device* dev, fz_image*, fz_matrix ctm, fz_colorspace*,
                   const float*, float alpha, fz_color_params) {
  if (alpha > 0) AddFill(dev, fz_transform_rect(fz_unit_rect, ctm), Background::kMixed);
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* cs, const float* colour, float alpha, fz_color_params params) {
  NoteText(ctx, dev, text, ctm, Paint::kColour, ToRgb(ctx, cs, colour, params), alpha);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                fz_matrix ctm, fz_colorspace* cs, const float* colour, float alpha,
                fz_color_params params) {
  NoteText(ctx, dev, text, ctm, Paint::kColour, ToRgb(ctx, cs, colour, params), alpha);
}

void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  NoteText(ctx, dev, text, ctm, Paint::kInvisible);
}

void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix ctm, fz_rect) {
  PushClip(dev, fz_bound_path(ctx, path, nullptr, ctm));
}

void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect) {
  PushClip(dev, fz_bound_path(ctx, path, stroke, ctm));
}

void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
  PushClip(dev, fz_bound_text(ctx, text, nullptr, ctm));
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect) {
  PushClip(dev, fz_bound_text(ctx, text, stroke, ctm));
}

void ClipImageMask(fz_context*, fz_device* dev, fz_image*, fz_matrix ctm, fz_rect) {
  PushClip(dev, fz_transform_rect(fz_unit_rect, ctm));
}

// A soft mask is popped like a clip; its area limits what is drawn through it.
void BeginMask(fz_context*, fz_device* dev, fz_rect area, int, fz_colorspace*, const float*,
               fz_color_params) {
  PushClip(dev, area);
}

void PopClip(fz_context*, fz_device* dev) {
  HiddenTextDevice* d = Of(dev);
  if (d->clip_depth == 0) return;
  if (d->clip_depth-- < kMaxClipDepth) d->out->clips().pop_back();
}

int BeginTile(fz_context*, fz_device* dev, fz_rect, fz_rect, float, float, fz_matrix, int) {
  ++Of(dev)->tile_depth;
  return 0;
}

void EndTile(fz_context*, fz_device* dev) {
  --Of(dev)->tile_depth;
}

}  // namespace

void HiddenGlyphs::Reserve(size_t glyphs) {
  notes_.clear();
  notes_.reserve(glyphs);
  clips_.assign(1, fz_infinite_rect);
  clips_.reserve(kMaxClipDepth);
  fills_.clear();
  fills_.reserve(kMaxFills);
}

void HiddenGlyphs::Note(fz_point origin, bool visible) {
  if (notes_.size() < notes_.capacity()) notes_.emplace_back(GlyphKey(origin), visible);
}

void HiddenGlyphs::Settle() {
  std::sort(notes_.begin(), notes_.end());
}

bool HiddenGlyphs::IsHidden(fz_point origin) const {
  // Sorted, a key's notes run hidden first: the last one says whether any
  // glyph there is visible.
  std::uint64_t key = GlyphKey(origin);
  auto after = std::upper_bound(notes_.begin(), notes_.end(), std::make_pair(key, true));
  return after != notes_.begin() && std::prev(after)->first == key && !std::prev(after)->second;
}

void FindHiddenGlyphs(fz_context* ctx, fz_display_list* list, fz_cookie* cookie,
                      HiddenGlyphs& out) {
  auto* dev =
      reinterpret_cast<HiddenTextDevice*>(fz_new_device_of_size(ctx, sizeof(HiddenTextDevice)));
  dev->out = &out;
  dev->clip_depth = 0;
  dev->tile_depth = 0;
  dev->super.fill_path = FillPath;
  dev->super.fill_shade = FillShade;
  dev->super.fill_image = FillImage;
  dev->super.fill_image_mask = FillImageMask;
  dev->super.fill_text = FillText;
  dev->super.stroke_text = StrokeText;
  dev->super.ignore_text = IgnoreText;
  dev->super.clip_path = ClipPath;
  dev->super.clip_stroke_path = ClipStrokePath;
  dev->super.clip_text = ClipText;
  dev->super.clip_stroke_text = ClipStrokeText;
  dev->super.clip_image_mask = ClipImageMask;
  dev->super.begin_mask = BeginMask;
  dev->super.pop_clip = PopClip;
  dev->super.begin_tile = BeginTile;
  dev->super.end_tile = EndTile;
  fz_try(ctx) {
    fz_run_display_list(ctx, list, &dev->super, fz_identity, fz_infinite_rect, cookie);
    fz_close_device(ctx, &dev->super);
    out.Settle();
  }
  fz_always(ctx) {
    fz_drop_device(ctx, &dev->super);
  }
  fz_catch(ctx) {
    fz_rethrow(ctx);
  }
}

bool IndistinctColours(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
    if (std::abs(ca - cb) >= kIndistinctChannel) return false;
  }
  return true;
}

}  // namespace pdf
