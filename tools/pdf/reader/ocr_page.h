// One page read by text recognition: drawn in gray at a resolution suited
// to it (within the page budget of page_budget.h), turned upright (Leptonica reads the orientation
// of Latin text, Tesseract's detector that of other scripts), its skew taken out, and recognised.
// Pictures on it are cut from a colour drawing of the page turned the same way. When recognition is
// poor the page stays a picture, with the recognised text as its alternative text.
#pragma once

#include <chrono>

#include "ocr_engine.h"
#include "ocr_image.h"
#include "ocr_recognition.h"
#include "page_data.h"
#include "page_watchdog.h"

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

// Recognition is drawn at this resolution, less when the page would be
// more than kMaxRecognitionSide pixels on its longer side.
inline constexpr float kRecognitionDpi = 300;
inline constexpr int kMaxRecognitionSide = 4200;
// Below this mean confidence (0 to 100) recognition is poor.
inline constexpr float kPoorConfidence = 60;
// Processor time of its thread that recognising one page may take; a page
// stopped by it stays a picture.
inline constexpr std::chrono::seconds kMaxRecognitionTime{30};

struct RecognisedPage {
  Box box;  // the upright page, points
  PageRecognition text;
  std::vector<PageImage> pictures;  // in the upright page's points
  bool poor = false;                // no words, or little confidence in them
  PageImage image;                  // when poor: the whole page, its text as alternative text
};

// A page drawn in gray for recognition and turned upright (`engine` finds
// the orientation when the letters are not Latin); `watchdog` watches each
// drawing. Throws PdfError when MuPDF cannot draw it. The MuPDF page and the
// watchdog must outlive it.
class PageForRecognition {
 public:
  PageForRecognition(fz_context* ctx, fz_page* page, PageWatchdog& watchdog, OcrEngine& engine);

  // The script the page is written in ("Latin", "Arabic"), or empty when
  // the page has too little text to tell.
  std::string Script(OcrEngine& engine);

  // Recognises the page with the engine's loaded language.
  RecognisedPage Recognise(OcrEngine& engine);

 private:
  struct Turn {
    int quarter_turns = 0;  // clockwise
    std::string script;     // when Tesseract's detector was asked, the script it saw
  };

  fz_context* ctx_;
  fz_page* page_;
  PageWatchdog& watchdog_;
  float dpi_ = kRecognitionDpi;
  Turn turn_;
  float skew_ = 0;
  HeldPix upright_;
};

}  // namespace pdf
