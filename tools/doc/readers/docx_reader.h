// Reads a WordprocessingML (DOCX) package, Transitional or Strict, into the
// document model.
#pragma once

#include <filesystem>
#include <string>

#include "../model.h"
#include "docx_package.h"

namespace doc {

// Throws DocError(kBadInput) naming display_name when the package cannot be read.
Document ReadDocx(const std::filesystem::path& file, const std::string& display_name);
Document ReadDocx(PackageBytes package, const std::string& display_name);

// Reads a package that is already open, such as one made in memory from
// another form of Word document.
Document ReadDocxPackage(DocxPackage& package);

}  // namespace doc
