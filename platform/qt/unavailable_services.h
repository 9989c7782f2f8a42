#pragma once
// Stand-ins for the services that this build does not carry yet (the process
// runner, the carried tool files): each use fails with a clear description,
// which the calling handler reports.
#include "common/runtime_error.h"
#include "platform/processes.h"

namespace qv {

inline RuntimeError NotInThisBuild(const std::string& what) {
  return RuntimeError(error_number::kInvalidProcedureCall, what + " is not part of this build yet");
}

class UnavailableProcesses : public Processes {
 public:
  ProcessStart start(const std::string&, int) override { throw NotInThisBuild("Starting tools"); }
  ProcessStatus status(int) override { throw NotInThisBuild("Starting tools"); }
  void release(int) override {}
};

class UnavailableResources : public CarriedResources {
 public:
  std::span<const uint8_t> load(int) const override { throw NotInThisBuild("The converter tools"); }
};

}  // namespace qv
