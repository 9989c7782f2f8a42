#include "drawn_bullets.h"

namespace pdf {

namespace {

bool IsBulletShape(const Shape& s) {
  float w = s.box.Width(), h = s.box.Height();
  return w >= 1.5f && h >= 1.5f && w <= 8 && h <= 8 && w < 2 * h && h < 2 * w;
}

}  // namespace

void AddDrawnBullets(Page& page) {
  for (const Shape& s : page.shapes) {
    if (!IsBulletShape(s)) continue;
    Line* target = nullptr;
    float best = 0;
    for (Line& l : page.lines) {
      float em = l.DominantSize();
      float gap = l.box.x0 - s.box.x1;
      float cy = s.box.CenterY();
      if (cy < l.box.y0 || cy > l.box.y1 || gap <= 0 || gap > 3 * em) continue;
      if (!target || gap < best) {
        target = &l;
        best = gap;
      }
    }
    if (!target) continue;
    Span bullet = target->spans.front();
    bullet.text = "\xE2\x80\xA2 ";
    bullet.box = s.box;
    bullet.flags = 0;
    bullet.link.clear();
    bullet.target_page = -1;
    target->spans.insert(target->spans.begin(), bullet);
    target->box.Include(s.box);
  }
}

}  // namespace pdf
