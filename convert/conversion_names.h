#pragma once
// The names and command lines the batch run builds for one source file.
#include <string>

#include "common/paths.h"

namespace qv {

// The file name up to and including its last "."; empty when it holds none.
// "a.b.PDF" gives "a.b.", "notes" gives "".
std::string StemOf(const std::string& sourcePath, PathStyle style);

// CleanBackslashes of folder + separator + name: a folder that ends in a
// separator gives a single one.
std::string OutputPathIn(const std::string& folder, const std::string& outputName, PathStyle style);

// The PDF-to-DOC tool turns the source into the intermediate document, which
// is a bare name resolved against the working folder.
// "TOOL" --src="SOURCE" --mode=1 --dest="NAME.doc"
std::string PdfToDocCommandLine(const std::string& toolPath, const std::string& sourcePath,
                                const std::string& intermediateName);

// "TOOL" "NAME.doc" "OUTPUT"
std::string DocToEpubCommandLine(const std::string& toolPath, const std::string& intermediateName,
                                 const std::string& outputPath);

}  // namespace qv
