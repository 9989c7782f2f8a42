/*
 * Starts programs with posix_spawn and polls them with a non-blocking waitpid, keeping each reaped
 * exit code in endedExitCodes_ until release, since a reaped child cannot be waited for again.
 */
#include "platform/posix/posix_processes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "common/command_line.h"

extern char** environ;

namespace qv {

ProcessStart PosixProcesses::start(const std::string& commandLine, int /*windowStyle*/) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  // An empty or blank command line fails as if the program were missing.
  if (arguments.empty()) return {0, ENOENT};
  std::vector<char*> argv;
  // argv points into arguments, which must outlive the spawn call.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn rather than posix_spawnp, so argv[0] is used as a path with no search.
  const int error = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) return {0, error};
  return {static_cast<int>(pid), 0};
}

ProcessStatus PosixProcesses::status(int processId) {
  if (const auto it = endedExitCodes_.find(processId); it != endedExitCodes_.end())
    return {false, it->second};
  int waitStatus = 0;
  pid_t result;
  do {
    result = waitpid(processId, &waitStatus, WNOHANG);
  } while (result < 0 && errno == EINTR);
  // 0 means still running; a failed waitpid falls through and is recorded as ended with code 0.
  if (result == 0) return {true, 0};
  int exitCode = 0;
  if (result > 0 && WIFEXITED(waitStatus)) exitCode = WEXITSTATUS(waitStatus);
  if (result > 0 && WIFSIGNALED(waitStatus)) exitCode = 128 + WTERMSIG(waitStatus);
  endedExitCodes_[processId] = exitCode;
  return {false, exitCode};
}

void PosixProcesses::release(int processId) {
  endedExitCodes_.erase(processId);
}

}  // namespace qv
