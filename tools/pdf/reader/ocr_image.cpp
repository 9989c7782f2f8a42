/*
 * Turns raw page samples into Leptonica images and measures them for text recognition.
 * PixFromSamples copies 8-bit gray or 24-bit RGB rows into a Leptonica image. The orientation and
 * skew finders read that image through a 1-bit copy thresholded at kInkThreshold, and Upright
 * applies what they found to return a new image. PictureOf clips a box, scales it down when needed
 * and copies it into a PNG canvas. IsMostlyDark and MeanStrokeWidth measure one area. Every
 * Leptonica object made here is held by a HeldPix or HeldBox, so it is destroyed when it leaves
 * scope.
 */
#include "ocr_image.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>

#include "png_writer.h"

namespace pdf {

namespace {

// Leptonica's own thresholds for trusting a skew it found, and the least
// skew worth turning the page for.
constexpr float kMinSkewConfidence = 3.0f;
constexpr float kMinSkewDegrees = 0.1f;
// Gray level below which a pixel is ink, for finding orientation and skew.
constexpr int kInkThreshold = 128;

// Deleter for HeldBox: boxDestroy takes a pointer to the pointer and is given the local copy.
struct BoxDropper {
  void operator()(BOX* box) const { boxDestroy(&box); }
};
using HeldBox = std::unique_ptr<BOX, BoxDropper>;

// Widens a box in fractional pixels outward to whole pixels: x0 1.4 and x1 5.2 give x 1 and width
// 5. boxCreateValid returns null for a zero or negative width or height, which callers read as an
// empty area.
HeldBox LeptonicaBox(const Box& b) {
  int x0 = static_cast<int>(std::floor(b.x0)), y0 = static_cast<int>(std::floor(b.y0));
  int x1 = static_cast<int>(std::ceil(b.x1)), y1 = static_cast<int>(std::ceil(b.y1));
  return HeldBox(boxCreateValid(x0, y0, x1 - x0, y1 - y0));
}

// Gray below kInkThreshold becomes a set bit (ink).
HeldPix Binary(Pix* gray) {
  return HeldPix(pixConvertTo1(gray, kInkThreshold));
}

}  // namespace

void PixDropper::operator()(Pix* pix) const {
  pixDestroy(&pix);
}

// Source rows are read `stride` bytes apart, so padded rows work, and any `components` other than
// 3 is read as one gray byte a pixel. composeRGBPixel and SET_DATA_BYTE place values in
// Leptonica's word-packed order.
HeldPix PixFromSamples(const unsigned char* samples, int width, int height, int stride,
                       int components) {
  HeldPix pix(pixCreate(width, height, components == 3 ? 32 : 8));
  // A failed pixCreate comes back as an empty HeldPix for the caller to check.
  if (!pix) return pix;
  const int wpl = pixGetWpl(pix.get());
  for (int y = 0; y < height; ++y) {
    l_uint32* line = pixGetData(pix.get()) + static_cast<ptrdiff_t>(y) * wpl;
    const unsigned char* from = samples + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      if (components == 3) {
        const unsigned char* p = from + 3 * x;
        l_uint32 value = 0;
        composeRGBPixel(p[0], p[1], p[2], &value);
        line[x] = value;
      } else {
        SET_DATA_BYTE(line, x, from[x]);
      }
    }
  }
  return pix;
}

// Any Leptonica failure or an undecided orientation gives -1, which the page code answers by
// asking the recognition engine instead.
int LatinQuarterTurns(Pix* gray) {
  HeldPix binary = Binary(gray);
  l_float32 up = 0, left = 0;
  l_int32 orientation = L_TEXT_ORIENT_UNKNOWN;
  if (!binary || pixOrientDetect(binary.get(), &up, &left, 0, 0) != 0 ||
      makeOrientDecision(up, left, 0, 0, &orientation, 0) != 0) {
    return -1;
  }
  switch (orientation) {
    case L_TEXT_ORIENT_UP:
      return 0;
    case L_TEXT_ORIENT_LEFT:  // the tops of the letters face left
      return 1;
    case L_TEXT_ORIENT_DOWN:
      return 2;
    case L_TEXT_ORIENT_RIGHT:
      return 3;
    default:
      return -1;
  }
}

// An angle counts only when pixFindSkew succeeds with confidence at least kMinSkewConfidence and a
// magnitude at least kMinSkewDegrees. So 0.05 degrees, or 2 degrees at confidence 2.5, both give
// 0, which Upright treats as no rotation.
float SkewDegrees(Pix* gray) {
  HeldPix binary = Binary(gray);
  l_float32 angle = 0, confidence = 0;
  if (!binary || pixFindSkew(binary.get(), &angle, &confidence) != 0) return 0;
  if (confidence < kMinSkewConfidence || std::abs(angle) < kMinSkewDegrees) return 0;
  return angle;
}

HeldPix Upright(Pix* image, int quarter_turns, float skew_degrees) {
  // With no turn the image is cloned, so the result holds its own reference and the caller may
  // release its image.
  HeldPix turned(quarter_turns % 4 ? pixRotateOrth(image, quarter_turns % 4) : pixClone(image));
  if (skew_degrees == 0 || !turned) return turned;
  // pixRotate takes radians: 2 degrees are about 0.0349.
  constexpr float kRadiansPerDegree = 3.14159265f / 180;
  return HeldPix(pixRotate(turned.get(), skew_degrees * kRadiansPerDegree, L_ROTATE_AREA_MAP,
                           L_BRING_IN_WHITE, 0, 0));
}

// The clip is scaled only when the source is finer than dpi_out. Otherwise dpi_out drops to the
// source dpi, so the PNG's stated resolution matches its pixels. For example, a 300 dpi clip asked
// at 150 is halved each way and tagged 150.
PageImage PictureOf(Pix* image, const Box& box, float dpi, float dpi_out) {
  PageImage out;
  HeldBox area = LeptonicaBox(box);
  if (!area) return out;
  HeldPix part(pixClipRectangle(image, area.get(), nullptr));
  if (!part) return out;
  if (dpi > dpi_out) {
    float scale = dpi_out / dpi;
    part.reset(pixScale(part.get(), scale, scale));
    if (!part) return out;
  } else {
    dpi_out = dpi;
  }
  // A 32-bit clip becomes three PNG channels; any other depth is read one byte a pixel.
  const bool colour = pixGetDepth(part.get()) == 32;
  PngCanvas canvas(pixGetWidth(part.get()), pixGetHeight(part.get()), colour ? 3 : 1);
  const int wpl = pixGetWpl(part.get());
  for (int y = 0; y < canvas.height(); ++y) {
    l_uint32* line = pixGetData(part.get()) + static_cast<ptrdiff_t>(y) * wpl;
    unsigned char* to = canvas.samples() + y * canvas.stride();
    for (int x = 0; x < canvas.width(); ++x) {
      if (colour) {
        l_int32 r = 0, g = 0, b = 0;
        extractRGBValues(line[x], &r, &g, &b);
        to[3 * x] = static_cast<unsigned char>(r);
        to[3 * x + 1] = static_cast<unsigned char>(g);
        to[3 * x + 2] = static_cast<unsigned char>(b);
      } else {
        to[x] = static_cast<unsigned char>(GET_DATA_BYTE(line, x));
      }
    }
  }
  const int res = static_cast<int>(std::lround(dpi_out));
  out.bytes = canvas.Encode(res, res);
  out.media_type = "image/png";
  return out;
}

// An empty box or a Leptonica failure gives false, so an unreadable area counts as light. The mean
// covers every pixel of the clip and is compared with the level that defines ink.
bool IsMostlyDark(Pix* gray, const Box& box) {
  HeldBox area = LeptonicaBox(box);
  if (!area) return false;
  l_float32 mean = 255;
  HeldPix part(pixClipRectangle(gray, area.get(), nullptr));
  if (!part || pixGetAverageMasked(part.get(), nullptr, 0, 0, 1, L_MEAN_ABSVAL, &mean) != 0)
    return false;
  return mean < kInkThreshold;
}

// The box, clamped to the image, is scanned row by row for horizontal runs of set bits. Column x1
// is visited one step past the box, so a run touching the right edge still ends and is counted.
// Runs longer than `longest` are dropped: runs of 2, 3 and 40 with longest 10 give 2.5, and no
// counted run gives 0.
float MeanStrokeWidth(Pix* binary, const Box& box, float longest) {
  const int w = pixGetWidth(binary), h = pixGetHeight(binary);
  const int x0 = std::clamp(static_cast<int>(box.x0), 0, w);
  const int x1 = std::clamp(static_cast<int>(box.x1), 0, w);
  const int y0 = std::clamp(static_cast<int>(box.y0), 0, h);
  const int y1 = std::clamp(static_cast<int>(box.y1), 0, h);
  const int wpl = pixGetWpl(binary);
  long long ink = 0, runs = 0;
  for (int y = y0; y < y1; ++y) {
    l_uint32* line = pixGetData(binary) + static_cast<ptrdiff_t>(y) * wpl;
    int run = 0;
    for (int x = x0; x <= x1; ++x) {
      if (x < x1 && GET_DATA_BIT(line, x)) {
        ++run;
        continue;
      }
      if (run > 0 && run <= longest) {
        ink += run;
        ++runs;
      }
      run = 0;
    }
  }
  return runs ? static_cast<float>(ink) / static_cast<float>(runs) : 0;
}

}  // namespace pdf
