#pragma once
// Stand-ins for the services that this build does not carry yet (the folder
// picker): each use fails with a clear description, which the calling handler
// reports.
#include "common/runtime_error.h"
#include "platform/dialogs.h"
#include "platform/processes.h"

namespace qv {

inline RuntimeError NotInThisBuild(const std::string& what) {
  return RuntimeError(error_number::kInvalidProcedureCall, what + " is not part of this build yet");
}

class UnavailableFolderPicker : public FolderPicker {
 public:
  std::string browse(const std::string&, const std::string&) override {
    throw NotInThisBuild("The folder picker");
  }
};

}  // namespace qv
