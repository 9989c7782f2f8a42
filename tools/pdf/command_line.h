// The tool's command line: --src="IN" --mode=1 --dest="NAME.doc", each once,
// in any order. Anything else is a usage error.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pdf {

struct ToolArguments {
  std::string source;
  std::string destination;
};

inline constexpr char kUsage[] =
    "usage: doctopdf-3rdparty.exe --src=\"IN.pdf\" --mode=1 --dest=\"NAME.doc\"";

// The arguments, or the reason they are refused (a one-line message).
struct ParsedArguments {
  std::optional<ToolArguments> arguments;
  std::string error;
};

ParsedArguments ParseArguments(const std::vector<std::string>& args);

}  // namespace pdf
