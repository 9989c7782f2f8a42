// Text recognition with Tesseract for one thread: the recognition models of
// one language (or several joined by '+', Tesseract's names: "eng",
// "fra+eng"), and the orientation and script detector.
//
// One engine serves one thread at a time; threads each make their own.
// Tesseract would run each line through a team of OpenMP threads of its
// own: the engine keeps it to the thread that calls it, as pages are
// recognised side by side already. A page's recognition depends on the page
// alone, never on the pages the engine read before it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ocr_recognition.h"

struct Pix;

namespace tesseract {
class TessBaseAPI;
}

namespace pdf {

class OcrEngine {
 public:
  OcrEngine();
  ~OcrEngine();
  OcrEngine(const OcrEngine&) = delete;
  OcrEngine& operator=(const OcrEngine&) = delete;

  // Loads the models of `languages`; false (and nothing loaded) when the
  // data of one of them is not installed.
  bool Load(const std::string& languages);
  const std::string& languages() const { return languages_; }

  // The languages whose data is installed, without "osd".
  std::vector<std::string> InstalledLanguages();

  struct Orientation {
    int quarter_turns = 0;  // clockwise turns that bring the text upright
    std::string script;     // "Latin", "Arabic", "Han", ...
  };
  // Tesseract's orientation and script detection on a gray page image;
  // nothing when its data is not installed or the page has too little text.
  std::optional<Orientation> DetectOrientation(Pix* gray, float dpi);

  // Recognises an upright image of text (Load first). `stop` is asked as
  // words are recognised; when it answers true, recognition ends with the
  // words found so far.
  PageRecognition Recognise(Pix* image, float dpi, const std::function<bool()>& stop);

 private:
  std::unique_ptr<tesseract::TessBaseAPI> text_;
  std::unique_ptr<tesseract::TessBaseAPI> osd_;
  bool osd_missing_ = false;
  std::string languages_;
};

}  // namespace pdf
