#pragma once
// Programs started on this machine. A command line is split into its
// arguments by the Windows rules for quoted arguments and the program is
// started with posix_spawn, never through a shell, so no character of a path
// can change what runs. The program path is taken as it is (no search of
// PATH). The process inherits the working folder and the environment; the
// window style has no meaning for these console programs and is not used.
#include <map>

#include "platform/processes.h"

namespace qv {

class PosixProcesses : public Processes {
 public:
  // The error is the errno of the failed start (2 for a missing program).
  ProcessStart start(const std::string& commandLine, int windowStyle) override;
  // Reaps the process once it has ended and keeps its exit code until it is
  // released. A process that cannot be queried counts as ended with code 0.
  // One killed by a signal ends with 128 plus the signal number.
  ProcessStatus status(int processId) override;
  void release(int processId) override;

 private:
  std::map<int, int> endedExitCodes_;
};

}  // namespace qv
