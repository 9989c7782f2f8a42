#include "resources/carried_tool_files.h"

#include "common/runtime_error.h"
#include "resources/carried_tool_data.h"

namespace qv {

std::span<const uint8_t> CarriedToolFiles::load(int id) const {
  for (const CarriedFileData& file : kCarriedToolData)
    if (file.id == id) return {file.begin, file.end};
  throw RuntimeError(326, "Resource with identifier not found");
}

}  // namespace qv
