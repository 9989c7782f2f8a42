#pragma once
// Starting outside programs and waiting for them; the carried tool files.
#include <cstdint>
#include <span>
#include <string>

namespace qv {

struct ProcessStart {
  int processId = 0;  // valid when error is 0
  int error = 0;      // the platform's error number when the start failed
};

struct ProcessStatus {
  bool running = false;
  int exitCode = 0;  // meaningful once running is false
};

class Processes {
 public:
  virtual ~Processes() = default;
  // Starts a command line (program and arguments, quoted by the Windows rules)
  // without a shell, inheriting the working folder and environment.
  virtual ProcessStart start(const std::string& commandLine, int windowStyle) = 0;
  virtual ProcessStatus status(int processId) = 0;
  // Forgets a process once its status is no longer needed.
  virtual void release(int processId) = 0;
};

// The files carried inside the executable, by resource id (101, 102, 103).
class CarriedResources {
 public:
  virtual ~CarriedResources() = default;
  // Throws RuntimeError when there is no resource with that id.
  virtual std::span<const uint8_t> load(int id) const = 0;
};

}  // namespace qv
