/*
 * Prepares and recognises one page. The constructor bounds the page, picks a resolution and draws
 * it in gray. It finds the quarter turns (Leptonica first, the engine's detector when Leptonica
 * cannot tell) and then the skew, keeping only the upright image. Recognise runs the engine on
 * that image under a limit on thread time and drops picture regions that merely frame text, along
 * with the lines inside real pictures. Only when the page is poor or has pictures does it draw the
 * page again in colour, turned the same way, to cut one whole-page picture or each picture region.
 */
#include "ocr_page.h"

#include <time.h>

#include <algorithm>

#include "ocr_lines.h"
#include "page_budget.h"
#include "pdf_error.h"

namespace pdf {

namespace {

// Pictures and pages kept as pictures are drawn as the reader draws them.
constexpr float kPictureDpi = 150;
// A picture region whose recognised lines cover this share of it is a frame
// or a shaded box around text, not a picture.
constexpr float kFramedTextShare = 0.25f;

// The page drawn at `dpi` into an image of `colorspace`, within the page
// budget; empty when MuPDF fails before drawing anything.
HeldPix Draw(fz_context* ctx, fz_page* page, float dpi, fz_colorspace* colorspace,
             PageWatchdog& watchdog) {
  // Each drawing holds its own Watch on the watchdog while it runs, and RunPage is given that
  // watch's NextRun.
  PageWatchdog::Watch watch(watchdog);
  fz_pixmap* pix = nullptr;
  fz_device* dev = nullptr;
  // fz_var keeps pix and dev valid in fz_always and fz_catch after the jump MuPDF's exception
  // macros make.
  fz_var(pix);
  fz_var(dev);
  fz_try(ctx) {
    // Points are 1/72 inch: at 300 dpi, 612 by 792 points become 2550 by 3300 pixels.
    fz_matrix ctm = fz_scale(dpi / 72, dpi / 72);
    fz_irect bbox = fz_round_rect(fz_transform_rect(fz_bound_page(ctx, page), ctm));
    pix = fz_new_pixmap_with_bbox(ctx, colorspace, bbox, nullptr, 0);
    // The pixmap starts white, so anything a failure leaves undrawn reads as paper.
    fz_clear_pixmap_with_value(ctx, pix, 0xFF);
    dev = fz_new_draw_device(ctx, fz_identity, pix);
    RunPage(ctx, page, dev, ctm, watch.NextRun());
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
  }
  fz_catch(ctx) {
    // What was drawn before the failure is recognised all the same.
    if (!pix) return HeldPix();
  }
  // The samples are copied into Leptonica's layout, so the MuPDF pixmap is dropped straight after.
  HeldPix out = PixFromSamples(fz_pixmap_samples(ctx, pix), fz_pixmap_width(ctx, pix),
                               fz_pixmap_height(ctx, pix), fz_pixmap_stride(ctx, pix),
                               fz_pixmap_components(ctx, pix));
  fz_drop_pixmap(ctx, pix);
  return out;
}

// Processor time of the calling thread, so waiting and other threads' work do not count toward
// kMaxRecognitionTime.
std::chrono::nanoseconds ThreadTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

float Overlap(const Box& a, const Box& b) {
  float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

// At least half of inner lies in outer; an inner box of zero area counts as inside any box.
bool Inside(const Box& inner, const Box& outer) {
  return Overlap(inner, outer) >= 0.5f * inner.Width() * inner.Height();
}

// Reads front(), so the line must have at least one word.
Box LineBox(const RecognisedLine& line) {
  Box box = line.words.front().box;
  for (const RecognisedWord& w : line.words) box.Include(w.box);
  return box;
}

// Picture regions that frame recognised text are no pictures; the words
// inside a real one (the labels of a drawing) belong to it.
void SettlePictures(PageRecognition& page) {
  // A region stays when line area inside it is under kFramedTextShare of its own. A 400 by 300
  // region (120000) holding 40000 of lines is over 30000, so it is a frame and is dropped.
  std::vector<Box> pictures;
  for (const Box& picture : page.pictures) {
    float text_area = 0;
    for (const RecognisedLine& line : page.lines) {
      Box box = LineBox(line);
      if (Inside(box, picture)) text_area += box.Width() * box.Height();
    }
    if (text_area < kFramedTextShare * picture.Width() * picture.Height())
      pictures.push_back(picture);
  }
  // Lines are removed only after the frames are gone, so text inside a framed box stays text.
  page.pictures = std::move(pictures);
  auto in_picture = [&](const RecognisedLine& line) {
    Box box = LineBox(line);
    return std::any_of(page.pictures.begin(), page.pictures.end(),
                       [&](const Box& p) { return Inside(box, p); });
  };
  page.lines.erase(std::remove_if(page.lines.begin(), page.lines.end(), in_picture),
                   page.lines.end());
}

Box Scaled(const Box& b, float factor) {
  return {b.x0 * factor, b.y0 * factor, b.x1 * factor, b.y1 * factor};
}

}  // namespace

PageForRecognition::PageForRecognition(fz_context* ctx, fz_page* page, PageWatchdog& watchdog,
                                       OcrEngine& engine)
    : ctx_(ctx), page_(page), watchdog_(watchdog) {
  fz_rect bounds{};
  bool bounded = false;
  fz_var(bounded);
  fz_try(ctx) {
    bounds = fz_bound_page(ctx, page);
    bounded = true;
  }
  fz_catch(ctx) {
    bounded = false;
  }
  float width = bounds.x1 - bounds.x0, height = bounds.y1 - bounds.y0;
  // A failed bound leaves bounds zero, so both failures throw the same error.
  if (!bounded || width <= 0 || height <= 0) throw PdfError("the page has no area");
  // A page of 612 by 1008 points gives 4200*72/1008 = 300 dpi, while a 2000-point side gives
  // 151.2.
  dpi_ = std::min(kRecognitionDpi, kMaxRecognitionSide * 72 / std::max(width, height));
  HeldPix gray = Draw(ctx, page, dpi_, fz_device_gray(ctx), watchdog);
  if (!gray) throw PdfError("the page cannot be drawn");
  // Only when Leptonica cannot tell is the engine asked, and only then is a script recorded.
  int turns = LatinQuarterTurns(gray.get());
  if (turns < 0) {
    if (auto found = engine.DetectOrientation(gray.get(), dpi_)) {
      turn_.quarter_turns = found->quarter_turns;
      turn_.script = found->script;
    }
  } else {
    turn_.quarter_turns = turns;
  }
  // The gray drawing is released once turned, so at most two full-page images are held at a time.
  HeldPix turned = Upright(gray.get(), turn_.quarter_turns, 0);
  gray.reset();
  skew_ = turned ? SkewDegrees(turned.get()) : 0;
  // Without skew the turned image is kept, sparing a second rotation.
  upright_ = skew_ != 0 ? Upright(turned.get(), 0, skew_) : std::move(turned);
  if (!upright_) throw PdfError("the page cannot be turned upright");
}

std::string PageForRecognition::Script(OcrEngine& engine) {
  // The engine is asked here only when the constructor did not ask it. An empty answer is not
  // cached, so the next call asks again.
  if (turn_.script.empty()) {
    if (auto found = engine.DetectOrientation(upright_.get(), dpi_)) turn_.script = found->script;
  }
  return turn_.script;
}

RecognisedPage PageForRecognition::Recognise(OcrEngine& engine) {
  const auto started = ThreadTime();
  // The engine checks `stop` while it works, and it is checked once more below, so a page stopped
  // partway becomes poor.
  auto stop = [&] { return ThreadTime() - started > kMaxRecognitionTime; };
  RecognisedPage out;
  out.text = engine.Recognise(upright_.get(), dpi_, stop);
  out.box = PointsOf(out.text.image, dpi_);
  SettlePictures(out.text);
  // A page whose recognition was stopped keeps all of it in its picture.
  out.poor = out.text.lines.empty() || MeanConfidence(out.text) < kPoorConfidence || stop();
  if (!out.poor && out.text.pictures.empty()) return out;
  // The colour drawing gets the same quarter turns and skew, so boxes found on the gray image line
  // up once scaled.
  HeldPix colour = Draw(ctx_, page_, kPictureDpi, fz_device_rgb(ctx_), watchdog_);
  if (colour) colour = Upright(colour.get(), turn_.quarter_turns, skew_);
  // If the colour drawing fails, the page is returned without pictures or a page image.
  if (!colour) return out;
  // From 300 dpi recognition to 150 dpi pictures: a box edge at pixel 600 becomes 300.
  const float to_picture = kPictureDpi / dpi_;
  if (out.poor) {
    out.image =
        PictureOf(colour.get(), Scaled(out.text.image, to_picture), kPictureDpi, kPictureDpi);
    out.image.box = out.box;
    out.image.alt = PlainText(out.text);
    return out;
  }
  for (const Box& p : out.text.pictures) {
    PageImage picture = PictureOf(colour.get(), Scaled(p, to_picture), kPictureDpi, kPictureDpi);
    // An empty or unclippable region yields no bytes and is skipped.
    if (picture.bytes.empty()) continue;
    picture.box = PointsOf(p, dpi_);
    out.pictures.push_back(std::move(picture));
  }
  return out;
}

}  // namespace pdf
