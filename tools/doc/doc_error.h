// The one error type of the document library. Every failure that a tool must
// report carries the exit code class the tool ends with and a message that
// names the file and the cause.
#pragma once

#include <stdexcept>
#include <string>

namespace doc {

enum class ExitCode { kDone = 0, kBadInput = 1, kBadUsage = 2, kCannotWrite = 3 };

class DocError : public std::runtime_error {
 public:
  DocError(ExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ExitCode code() const { return code_; }

 private:
  ExitCode code_;
};

}  // namespace doc
