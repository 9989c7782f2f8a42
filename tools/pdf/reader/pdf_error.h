// The one error the PDF reader throws: the file cannot be read as a PDF (not
// a PDF, damaged, locked with a password, or the engine out of memory). The
// message is one line, fit to show the user as it is.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace pdf {

struct PdfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gets a one-line message about trouble with a file that is read all the
// same (some pages damaged, recognition data missing).
using Warn = std::function<void(const std::string& message)>;

}  // namespace pdf
