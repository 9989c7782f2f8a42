// What reading one page may cost, and the recording of a page within it.
//
// The main limits count what the page asks for, so a page runs over them at
// the same point on every run and with any number of threads: the
// operators of a content stream, the drawing calls the page makes (the
// entries of its display list) and the path and glyph data those carry,
// the glyphs it draws (each costs the passes over the page's text too),
// and the size one image declares. Time is a last resort only, for work
// the counts cannot see; where it stops a page differs from run to run.
#pragma once

#include <chrono>
#include <cstddef>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

inline constexpr int kMaxStreamOperators = 5'000'000;  // per content stream
inline constexpr size_t kMaxPageCalls = 200'000;
// Ten times the glyphs of a dense page of small type.
inline constexpr size_t kMaxPageGlyphs = 250'000;
inline constexpr size_t kMaxPageBytes = size_t{96} << 20;
// An image larger than this decoded (as its header declares it) is left
// out unread: decoding it would take more memory than a page may.
inline constexpr size_t kMaxImageBytes = size_t{256} << 20;
// Processor time of the thread reading the page.
inline constexpr std::chrono::seconds kMaxPageTime{15};

// How a run of the page within the budget ended.
struct PageRun {
  // A limit ran out: the device got the page up to that point, the same
  // point on every run, unless the cookie was aborted from outside.
  bool cut = false;
  bool damaged = false;     // MuPDF stopped on an error: the device got what came before
  int images_left_out = 0;  // images over kMaxImageBytes, not drawn
};

// Runs the page (contents and annotations) through `target` within the
// budget, and closes on `target` whatever a cut left open (clips, groups),
// so that it draws what it got; `target` itself is left open. The cookie
// counts the operators of the stream being read (MuPDF's progress); its
// abort flag, set by a watchdog, stops the page at the next drawing call.
PageRun RunPage(fz_context* ctx, fz_page* page, fz_device* target, fz_matrix ctm,
                fz_cookie* cookie);

struct PageRecording {
  fz_display_list* list = nullptr;  // what was read; the caller drops it
  PageRun run;
};

// The page run into a new display list (RunPage). The list is null when
// MuPDF cannot even start.
PageRecording RecordPage(fz_context* ctx, fz_page* page, fz_cookie* cookie);

}  // namespace pdf
