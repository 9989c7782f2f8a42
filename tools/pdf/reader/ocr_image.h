// Page images for text recognition, with Leptonica: the page turned upright
// and its skew taken out, pictures cut from it, and the ink of its strokes.
#pragma once

#include <memory>
#include <string>

#include "page_data.h"

struct Pix;

namespace pdf {

struct PixDropper {
  void operator()(Pix* pix) const;
};
// A Leptonica image held by its owner.
using HeldPix = std::unique_ptr<Pix, PixDropper>;

// A new 8-bit gray (or 32-bit colour, when `components` is 3) image of
// `width` x `height` pixels from rows of `components` bytes a pixel.
HeldPix PixFromSamples(const unsigned char* samples, int width, int height, int stride,
                       int components);

// Quarter turns clockwise that bring the text of a gray page upright, read
// from the shapes of Latin letters (ascenders and descenders); -1 when the
// page does not tell (too little text, or another script).
int LatinQuarterTurns(Pix* gray);

// The angle in degrees, clockwise, by which the page's text lines lean, when
// it is found with confidence and is large enough to matter; 0 otherwise.
float SkewDegrees(Pix* gray);

// The image turned by `quarter_turns` clockwise quarter turns and then by
// `skew_degrees` about its centre (the corners brought in white).
HeldPix Upright(Pix* image, int quarter_turns, float skew_degrees);

// The part of the image inside `box` (pixels) as a PNG picture, reduced to
// at most `dpi_out` from the image's `dpi`; empty when the box is empty.
PageImage PictureOf(Pix* image, const Box& box, float dpi, float dpi_out);

// Whether most of the area is dark (light text on a dark ground).
bool IsMostlyDark(Pix* gray, const Box& box);

// Mean width of the vertical strokes inside `box` of a 1-bit image: the
// mean length of the horizontal runs of ink no longer than `longest`.
float MeanStrokeWidth(Pix* binary, const Box& box, float longest);

}  // namespace pdf
