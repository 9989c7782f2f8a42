// Where a glyph is drawn, as a key: how the passes that play a page's
// drawing find the structured text's characters again.
#pragma once

#include <cmath>
#include <cstdint>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

// The glyph's origin in the page's device space. Both sides compute it with
// the same arithmetic; an eighth of a point only absorbs the rounding.
inline std::uint64_t GlyphKey(fz_point origin) {
  auto q = [](float v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 8)));
  };
  return static_cast<std::uint64_t>(q(origin.x)) << 32 | q(origin.y);
}

// Calls `note(origin, advance, trm)` for every glyph of `text` drawn with
// `ctm`: its origin, its advance (in ems; 0 for the second of two
// characters one glyph shows) and its glyph space to device transform.
template <typename Note>
void ForEachGlyph(fz_context* ctx, const fz_text* text, fz_matrix ctm, Note note) {
  for (const fz_text_span* span = text->head; span; span = span->next) {
    fz_matrix tm = span->trm;
    for (int i = 0; i < span->len; ++i) {
      tm.e = span->items[i].x;
      tm.f = span->items[i].y;
      fz_matrix trm = fz_concat(tm, ctm);
      int gid = span->items[i].gid;
      float advance = gid >= 0 ? fz_advance_glyph(ctx, span->font, gid, span->wmode) : 0;
      note(fz_make_point(trm.e, trm.f), advance, trm);
    }
  }
}

}  // namespace pdf
