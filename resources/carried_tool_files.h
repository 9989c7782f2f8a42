#pragma once
// The converter tools carried inside the executable: 101 DocToEpub.exe,
// 102 Aspose.Words.dll, 103 doctopdf-3rdparty.exe, each the exact bytes of the
// built file. Linking this pulls the tools (tens of megabytes) into the
// program, so only the executable and the end-to-end test use it.
#include "platform/processes.h"

namespace qv {

class CarriedToolFiles : public CarriedResources {
 public:
  std::span<const uint8_t> load(int id) const override;
};

}  // namespace qv
