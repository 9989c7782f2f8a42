// MuPDF reports an error by longjmp to the nearest fz_try: it leaves every
// frame in between without running a destructor. The reader keeps C++
// objects out of those frames: a guarded body makes MuPDF calls and works
// on plain values (numbers, pointers to MuPDF's own data) and on objects
// its caller owns, which it only reads; C++ objects are built from its
// results once it has returned.
#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

// Runs `body` and returns whether it finished: false when MuPDF raised an
// error in it. `body` may neither throw a C++ exception nor hold an object
// with a destructor.
template <typename Body>
bool MupdfSucceeds(fz_context* ctx, Body&& body) {
  fz_try(ctx) {
    body();
  }
  fz_catch(ctx) {
    return false;
  }
  return true;
}

}  // namespace pdf
