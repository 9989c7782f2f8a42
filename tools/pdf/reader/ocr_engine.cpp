/*
 * Wraps Tesseract for one thread with two independently started APIs: text recognition models,
 * loaded by Load and kept while the language string stays the same, and the orientation detector,
 * started on first use and never retried once it is missing. Recognise gives the page to the text
 * API with a cancel monitor that asks the caller's stop function, then walks the results block by
 * block. Picture and rule blocks become boxes. Text blocks go line by line through ReadLine, which
 * also measures stroke width on Tesseract's thresholded image. Both calls Clear the API
 * afterwards, so one page's results never reach the next.
 */
#include "ocr_engine.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>

#include "ocr_image.h"

namespace pdf {

namespace {

using tesseract::PageIteratorLevel;
using tesseract::ResultIterator;
using tesseract::TessBaseAPI;

// Horizontal runs of ink longer than this share of the x-height are the bars
// of letters (e, t, f) and serifs, not the widths of their upright strokes.
constexpr float kLongestStrokeRun = 0.6f;

// Tesseract and Leptonica report on standard error, which is the tool's own.
void Quiet(TessBaseAPI& api) {
  api.SetVariable("debug_file", "/dev/null");
}

std::unique_ptr<TessBaseAPI> Started(const char* language, tesseract::OcrEngineMode mode) {
  auto api = std::make_unique<TessBaseAPI>();
  Quiet(*api);
  // A nonzero return means the language data could not be loaded; the unique_ptr frees the
  // half-started API.
  if (api->Init(nullptr, language, mode) != 0) return nullptr;
  Quiet(*api);
  return api;
}

Box BoxAt(const ResultIterator& it, PageIteratorLevel level) {
  int left = 0, top = 0, right = 0, bottom = 0;
  it.BoundingBox(level, &left, &top, &right, &bottom);
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
          static_cast<float>(bottom)};
}

std::string TextAt(const ResultIterator& it, PageIteratorLevel level) {
  std::unique_ptr<char[]> text(it.GetUTF8Text(level));
  return text ? std::string(text.get()) : std::string();
}

// The line the iterator is on, its words read until the line ends.
RecognisedLine ReadLine(ResultIterator& it, Pix* binary) {
  RecognisedLine line;
  float row_height = 0, descenders = 0, ascenders = 0;
  it.RowAttributes(&row_height, &descenders, &ascenders);
  // Tesseract gives descenders as a negative number. For example, row height 40, ascenders 10 and
  // descenders -8 give an x-height of 22.
  line.x_height = row_height - ascenders + descenders;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (it.Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)) {
    line.baseline = (y1 + y2) / 2.0f;
  } else {
    line.baseline = BoxAt(it, tesseract::RIL_TEXTLINE).y1;
  }
  do {
    RecognisedWord word;
    word.text = TextAt(it, tesseract::RIL_WORD);
    // Inside a do-while, continue jumps to the loop condition, so an empty word is skipped but the
    // iterator still advances.
    if (word.text.empty()) continue;
    word.box = BoxAt(it, tesseract::RIL_WORD);
    word.confidence = it.Confidence(tesseract::RIL_WORD);
    // Stroke is a share of the x-height. With an x-height of 20, runs longer than 12 px are
    // ignored, and a 3 px mean gives 0.15.
    if (binary && line.x_height > 0) {
      word.stroke =
          MeanStrokeWidth(binary, word.box, kLongestStrokeRun * line.x_height) / line.x_height;
    }
    line.words.push_back(std::move(word));
  } while (!it.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) &&
           it.Next(tesseract::RIL_WORD));
  return line;
}

bool AskStop(void* stop, int /*words*/) {
  // `stop` is the std::function that Recognise was given; a true answer cancels recognition.
  return (*static_cast<const std::function<bool()>*>(stop))();
}

}  // namespace

OcrEngine::OcrEngine() {
  // Tesseract runs the gates of its networks on an OpenMP team. No parallel
  // region the calling thread starts from now on is active, so it runs them
  // itself (the setting belongs to the thread).
  omp_set_max_active_levels(0);
  setMsgSeverity(L_SEVERITY_NONE);
}

OcrEngine::~OcrEngine() = default;

bool OcrEngine::Load(const std::string& languages) {
  // Loading other languages replaces the old API. When that fails, text_ is null and languages_ is
  // empty.
  if (text_ && languages == languages_) return true;
  text_ = Started(languages.c_str(), tesseract::OEM_LSTM_ONLY);
  languages_ = text_ ? languages : std::string();
  return text_ != nullptr;
}

std::vector<std::string> OcrEngine::InstalledLanguages() {
  std::vector<std::string> out;
  if (text_) {
    text_->GetAvailableLanguagesAsVector(&out);
  } else if (auto any = Started("eng", tesseract::OEM_LSTM_ONLY)) {
    any->GetAvailableLanguagesAsVector(&out);
  } else if (auto osd = Started("osd", tesseract::OEM_TESSERACT_ONLY)) {
    osd->GetAvailableLanguagesAsVector(&out);
  }
  out.erase(std::remove(out.begin(), out.end(), "osd"), out.end());
  return out;
}

std::optional<OcrEngine::Orientation> OcrEngine::DetectOrientation(Pix* gray, float dpi) {
  // osd_missing_ keeps a failed start from being tried again on every page.
  if (!osd_ && !osd_missing_) {
    osd_ = Started("osd", tesseract::OEM_TESSERACT_ONLY);
    osd_missing_ = !osd_;
  }
  if (!osd_) return std::nullopt;
  osd_->SetPageSegMode(tesseract::PSM_OSD_ONLY);
  osd_->SetImage(gray);
  osd_->SetSourceResolution(static_cast<int>(dpi));
  int degrees = 0;
  float orientation_confidence = 0, script_confidence = 0;
  const char* script = nullptr;
  bool found =
      osd_->DetectOrientationScript(&degrees, &orientation_confidence, &script, &script_confidence);
  osd_->Clear();
  if (!found) return std::nullopt;
  // Tesseract gives the turn the text has taken, anticlockwise.
  return Orientation{((360 - degrees) / 90) % 4, script ? script : ""};
}

PageRecognition OcrEngine::Recognise(Pix* image, float dpi, const std::function<bool()>& stop) {
  PageRecognition page;
  page.dpi = dpi;
  page.image = {0, 0, static_cast<float>(pixGetWidth(image)),
                static_cast<float>(pixGetHeight(image))};
  // Without Load, the page holds only its dpi and image extent.
  if (!text_) return page;
  text_->SetPageSegMode(tesseract::PSM_AUTO);
  text_->SetImage(image);
  text_->SetSourceResolution(static_cast<int>(dpi));
  tesseract::ETEXT_DESC monitor;
  monitor.cancel = &AskStop;
  // cancel_this is a plain pointer; AskStop only reads through it.
  monitor.cancel_this = const_cast<std::function<bool()>*>(&stop);
  text_->Recognize(&monitor);
  HeldPix binary(text_->GetThresholdedImage());
  std::unique_ptr<ResultIterator> it(text_->GetIterator());
  if (it) {
    do {
      tesseract::PolyBlockType type = it->BlockType();
      // continue here goes on to the next block.
      if (PTIsImageType(type)) {
        page.pictures.push_back(BoxAt(*it, tesseract::RIL_BLOCK));
        continue;
      }
      if (PTIsLineType(type)) {
        page.rules.push_back(BoxAt(*it, tesseract::RIL_BLOCK));
        continue;
      }
      if (!PTIsTextType(type) || it->Empty(tesseract::RIL_WORD)) continue;
      do {
        RecognisedLine line = ReadLine(*it, binary.get());
        if (!line.words.empty()) page.lines.push_back(std::move(line));
      } while (!it->IsAtFinalElement(tesseract::RIL_BLOCK, tesseract::RIL_WORD) &&
               it->Next(tesseract::RIL_WORD));
    } while (it->Next(tesseract::RIL_BLOCK));
  }
  // The iterator reads results the API owns, so it is dropped before Clear frees them.
  it.reset();
  text_->Clear();
  return page;
}

}  // namespace pdf
