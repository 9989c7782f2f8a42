// Glyphs a reader cannot see: drawn outside the area their clip leaves
// visible, drawn in the invisible text mode over no picture (over a picture
// it is a scan's recognised text, which stays), drawn fully transparent, or
// drawn in the colour of the fill under them (white on the white page, or on
// a white box; a band's colour on that band). White text on a dark band or
// slide is visible and stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

// A fill a glyph may be drawn on.
struct Background {
  enum Kind {
    kColour,   // one opaque colour
    kPicture,  // an image: a scan under recognised text
    kMixed,    // a shading, a stencil, a translucent fill: colour unknown
  };
  fz_rect area;
  Kind kind;
  std::uint32_t rgb;
};

// The visibility of every glyph of a page, by where it is drawn.
class HiddenGlyphs {
 public:
  // Makes room for notes on `glyphs` glyphs and for the drawing's clips and
  // fills, so that playing the page allocates nothing (MuPDF's frames cannot
  // pass a C++ exception). Call outside MuPDF's try blocks. Glyphs, clips
  // and fills beyond the room go unnoted: such a glyph is visible.
  void Reserve(size_t glyphs);

  // Whether the glyph drawn with its origin at `origin` (in the page's
  // device space, as the structured text gives it) is hidden. Where a
  // visible glyph is drawn too (text drawn twice, once hidden), or where no
  // glyph was noted, it is not.
  bool IsHidden(fz_point origin) const;

  // While the page is played.
  void Note(fz_point origin, bool visible);
  std::vector<fz_rect>& clips() { return clips_; }
  std::vector<Background>& fills() { return fills_; }
  // Once it has been played: readies IsHidden.
  void Settle();

 private:
  std::vector<std::pair<std::uint64_t, bool>> notes_;  // key, visible
  std::vector<fz_rect> clips_;
  std::vector<Background> fills_;
};

// Plays the display list and notes the visibility of every glyph it draws
// in `out` (reserved first). Throws MuPDF errors (call inside fz_try).
void FindHiddenGlyphs(fz_context* ctx, fz_display_list* list, fz_cookie* cookie, HiddenGlyphs& out);

// Whether text in one sRGB colour (0xRRGGBB) cannot be read on the other.
bool IndistinctColours(std::uint32_t a, std::uint32_t b);

}  // namespace pdf
