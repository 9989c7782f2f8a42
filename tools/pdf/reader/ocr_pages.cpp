/*
 * Recognises the pages the reader marked as needing recognition and writes the recognised lines,
 * shapes and pictures into the document content. LanguageChoice picks one language and loads it
 * into the shared engine. It tries the declared language, then the language of the document's
 * other text, then the first pages to recognise, then a fallback. Pages it already recognised in
 * the final language come back as probes, so they are not read twice. RecognisePages fills the
 * results with those probes and recognises the other pages in parallel. It measures text style
 * over all good pages before it turns any result into page data. Without installed data, the pages
 * are rendered as pictures instead.
 */
#include "ocr_pages.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "ocr_engine.h"
#include "ocr_language.h"
#include "ocr_lines.h"
#include "ocr_page.h"
#include "page_images.h"
#include "page_watchdog.h"

namespace pdf {

namespace {

// The recognised pages that may tell the document's language.
constexpr int kProbePages = 3;
// Text shorter than this (characters) does not tell its language.
constexpr size_t kLeastTextToGuess = 100;

struct PageDropper {
  fz_context* ctx;
  void operator()(fz_page* page) const { fz_drop_page(ctx, page); }
};
using HeldPage = std::unique_ptr<fz_page, PageDropper>;

// A MuPDF failure becomes an empty handle; the deleter keeps the context so the page is dropped
// with the context that loaded it.
HeldPage LoadPage(fz_context* ctx, fz_document* doc, int index) {
  fz_page* page = nullptr;
  // fz_var keeps page's value reliable across the longjmp that fz_catch uses.
  fz_var(page);
  fz_try(ctx) {
    page = fz_load_page(ctx, doc, index);
  }
  fz_catch(ctx) {
    page = nullptr;
  }
  return HeldPage(page, PageDropper{ctx});
}

// Recognises page `index` with the engine's language; nothing when the page
// cannot be drawn.
std::optional<RecognisedPage> RecognisePage(fz_context* ctx, fz_document* doc, int index,
                                            PageWatchdog& watchdog, OcrEngine& engine) {
  HeldPage page = LoadPage(ctx, doc, index);
  if (!page) return std::nullopt;
  // A PdfError while drawing or recognising leaves this page's result empty, so RecognisePages
  // leaves the page as it was while the other pages go on.
  try {
    PageForRecognition drawn(ctx, page.get(), watchdog, engine);
    return drawn.Recognise(engine);
  } catch (const PdfError&) {
    return std::nullopt;
  }
}

// The Debian package that holds a language's recognition data.
std::string PackageOf(std::string language) {
  // Underscores become hyphens, so "chi_sim" gives "tesseract-ocr-chi-sim".
  std::replace(language.begin(), language.end(), '_', '-');
  return "tesseract-ocr-" + language;
}

bool Has(const std::vector<std::string>& installed, const std::string& language) {
  return std::find(installed.begin(), installed.end(), language) != installed.end();
}

// The text of the pages that have their own.
std::string DrawnText(const PdfContent& content) {
  // Each line ends with a newline, so lines from different pages never run together.
  std::string text;
  for (const Page& page : content.pages) {
    for (const Line& line : page.lines) text += line.Text() + "\n";
  }
  return text;
}

// A page recognised while choosing the language, in the language it was read in.
struct Probe {
  int index = 0;
  std::string language;
  RecognisedPage page;
};

// Chooses the document's recognition language and loads it into `engine`.
class LanguageChoice {
 public:
  LanguageChoice(const PdfContent& content, const std::vector<int>& pages, OcrEngine& engine,
                 const PdfSource& source, PageWatchdog& watchdog, const Warn& warn)
      : content_(content),
        pages_(pages),
        engine_(engine),
        source_(source),
        watchdog_(watchdog),
        warn_(warn) {}

  // The language loaded, or empty when no recognition data is installed.
  std::string Choose() {
    // Cached for Declared, FromRecognisedPages and Fallback; returning on an empty list means
    // Fallback never calls front() on an empty vector.
    installed_ = engine_.InstalledLanguages();
    if (installed_.empty()) return {};
    std::string language = Declared();
    if (language.empty()) language = GuessTextLanguage(DrawnText(content_), installed_);
    if (language.empty()) language = FromRecognisedPages();
    if (language.empty()) language = Fallback();
    // A failed load returns empty, which RecognisePages treats like having no data and keeps the
    // pages as pictures.
    if (!engine_.Load(language)) return {};
    // A probe read in the base language is dropped when a guess chose another language, so that
    // page is recognised again in the chosen one.
    std::erase_if(probes_, [&](const Probe& p) { return p.language != language; });
    return language;
  }

  // The pages recognised while choosing that were read in the language chosen.
  std::vector<Probe> TakeProbes() { return std::move(probes_); }

 private:
  // "eng" when installed, else whichever language the engine listed first.
  std::string Fallback() const { return Has(installed_, "eng") ? "eng" : installed_.front(); }

  // The document's declared language when its data is installed.
  std::string Declared() {
    const std::string& tag = content_.info.language;
    if (tag.empty()) return {};
    std::string language = TesseractLanguageOf(tag);
    if (Has(installed_, language)) return language;
    // When the tag maps to no recognition language, the warning names the raw tag and gives no
    // package.
    std::string name = language.empty() ? tag : LanguageName(language);
    std::string package = language.empty() ? "" : " (" + PackageOf(language) + ")";
    warn_("the document is in " + name + ", whose text recognition data" + package +
          " is not installed: its scanned pages are read in the installed language closest to it");
    return {};
  }

  // The language of the first pages to recognise: their script, or their words.
  std::string FromRecognisedPages() {
    // At most kProbePages entries of pages_ are tried, and pages that fail to load or throw still
    // count toward that limit.
    for (size_t i = 0; i < pages_.size() && i < kProbePages; ++i) {
      HeldPage page = LoadPage(source_.ctx, source_.doc, pages_[i]);
      if (!page) continue;
      try {
        PageForRecognition drawn(source_.ctx, page.get(), watchdog_, engine_);
        // A page whose script maps to an installed language decides at once, without recognition,
        // so it leaves no probe.
        std::string by_script = TesseractLanguageOfScript(drawn.Script(engine_));
        if (Has(installed_, by_script)) return by_script;
        const std::string base = Fallback();
        // The base language is loaded so the probe can be read; Choose loads the final language
        // again afterwards.
        if (!engine_.Load(base)) return {};
        Probe probe{pages_[i], base, drawn.Recognise(engine_)};
        std::string text = PlainText(probe.page.text);
        probes_.push_back(std::move(probe));
        // The probe is kept even when its text is too short, e.g. 60 characters, and the next page
        // is tried.
        if (CharCount(text) < kLeastTextToGuess) continue;
        std::string guess = GuessTextLanguage(text, installed_);
        // An empty guess falls back to base, so the probe just stored matches the language
        // returned.
        return guess.empty() ? base : guess;
      } catch (const PdfError&) {
        continue;
      }
    }
    return {};
  }

  // Held by reference: a LanguageChoice must not outlive the arguments it was built from.
  const PdfContent& content_;
  const std::vector<int>& pages_;
  OcrEngine& engine_;
  const PdfSource& source_;
  PageWatchdog& watchdog_;
  const Warn& warn_;
  std::vector<std::string> installed_;
  std::vector<Probe> probes_;
};

// Without recognition the pages are kept as pictures.
void DrawPages(const PdfSource& source, PdfContent& content, const std::vector<int>& pages,
               PageWatchdog& watchdog) {
  WorkOnPages(source, static_cast<int>(pages.size()),
              [&](fz_context* c, fz_document* d) -> PageWork {
                return [&, c, d](int item) {
                  // pages holds page indexes, used here as positions in content.pages.
                  Page& page = content.pages[pages[item]];
                  HeldPage drawn = LoadPage(c, d, page.index);
                  if (!drawn) return;
                  PageWatchdog::Watch watch(watchdog);
                  page.images = {RenderArea(c, drawn.get(), page.box, watch.NextRun())};
                };
              });
}

// Recognises the pages at the positions `todo` of `pages` into `results`.
void RecogniseInParallel(const PdfSource& source, const std::string& language,
                         const std::vector<int>& pages, const std::vector<size_t>& todo,
                         std::vector<std::optional<RecognisedPage>>& results,
                         PageWatchdog& watchdog, OcrEngine& engine) {
  // The work built on the calling thread reuses the engine the language is already loaded into;
  // every other thread builds and loads its own.
  const auto caller = std::this_thread::get_id();
  WorkOnPages(source, static_cast<int>(todo.size()),
              [&](fz_context* c, fz_document* d) -> PageWork {
                std::shared_ptr<OcrEngine> own;
                OcrEngine* use = &engine;
                if (std::this_thread::get_id() != caller) {
                  own = std::make_shared<OcrEngine>();
                  // The other threads take this one's pages.
                  if (!own->Load(language)) throw PdfError("the recognition data cannot be read");
                  use = own.get();
                }
                // own is captured by value, so a worker's engine lives as long as the work
                // function that uses it.
                return [&, c, d, use, own](int item) {
                  size_t k = todo[static_cast<size_t>(item)];
                  // Each item writes only its own slot results[k], so threads never write the same
                  // element.
                  results[k] = RecognisePage(c, d, pages[k], watchdog, *use);
                };
              });
}

}  // namespace

void RecognisePages(const PdfSource& source, PdfContent& content, const Warn& warn) {
  std::vector<int> pages;
  for (const Page& page : content.pages) {
    if (page.needs_recognition) pages.push_back(page.index);
  }
  if (pages.empty()) return;
  // An empty warn becomes a no-op, so every later report call can be unconditional.
  const Warn report = warn ? warn : [](const std::string&) {};
  PageWatchdog watchdog;
  OcrEngine engine;
  LanguageChoice choice(content, pages, engine, source, watchdog, report);
  const std::string language = choice.Choose();
  if (language.empty()) {
    report("no text recognition data is installed (" + PackageOf("eng") +
           "): scanned pages are kept as pictures");
    DrawPages(source, content, pages, watchdog);
    return;
  }

  // results runs parallel to pages: results[k] belongs to the page at pages[k].
  std::vector<std::optional<RecognisedPage>> results(pages.size());
  for (Probe& probe : choice.TakeProbes()) {
    // Probe indexes are always taken from pages, so find locates each one.
    size_t k =
        static_cast<size_t>(std::find(pages.begin(), pages.end(), probe.index) - pages.begin());
    results[k] = std::move(probe.page);
  }
  std::vector<size_t> todo;
  for (size_t k = 0; k < pages.size(); ++k) {
    if (!results[k]) todo.push_back(k);
  }
  RecogniseInParallel(source, language, pages, todo, results, watchdog, engine);

  std::vector<const PageRecognition*> read;
  for (const auto& r : results) {
    // Poor pages are left out of the style measurement so that their unreliable text does not skew
    // it.
    if (r && !r->poor) read.push_back(&r->text);
  }
  // Measured only after every page is done, so each page gets the same style whatever the number
  // of threads.
  const RecognisedTextStyle style = MeasureRecognisedText(read);
  for (size_t k = 0; k < pages.size(); ++k) {
    if (!results[k]) continue;
    RecognisedPage& r = *results[k];
    Page& page = content.pages[pages[k]];
    if (r.poor) {
      // A poor page with no rendered image keeps the images it had.
      if (!r.image.bytes.empty()) page.images = {std::move(r.image)};
      continue;
    }
    page.box = r.box;
    page.lines = LinesOfRecognition(r.text, page.index, style);
    page.shapes = ShapesOfRecognition(r.text);
    page.images = std::move(r.pictures);
  }
  // A language is filled in only when the document declared none.
  if (content.info.language.empty()) content.info.language = TagOfTesseractLanguage(language);
}

}  // namespace pdf
