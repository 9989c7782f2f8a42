/*
 * Builds the output path for a source and the command lines for both tools. Every path goes
 * through QuoteArgument, so spaces, quotes and backslashes reach each tool as one argument.
 */
#include "convert/conversion_names.h"

#include "common/command_line.h"

namespace qv {

std::string StemOf(const std::string& sourcePath, PathStyle style) {
  const std::string name = FileNameOf(sourcePath, style);
  const size_t lastDot = name.rfind('.');
  return lastDot == std::string::npos ? std::string() : name.substr(0, lastDot + 1);
}

std::string OutputPathIn(const std::string& folder, const std::string& outputName,
                         PathStyle style) {
  // For example, folder "/out/" and "a.epub" join as "/out//a.epub", which CleanBackslashes turns
  // into "/out/a.epub".
  return CleanBackslashes(folder + SeparatorText(style) + outputName, style);
}

std::string PdfToDocCommandLine(const std::string& toolPath, const std::string& sourcePath,
                                const std::string& intermediateName) {
  return QuoteArgument(toolPath) + " --src=" + QuoteArgument(sourcePath) +
         " --mode=1 --dest=" + QuoteArgument(intermediateName);
}

std::string DocToEpubCommandLine(const std::string& toolPath, const std::string& intermediateName,
                                 const std::string& outputPath) {
  return QuoteArgument(toolPath) + " " + QuoteArgument(intermediateName) + " " +
         QuoteArgument(outputPath);
}

}  // namespace qv
