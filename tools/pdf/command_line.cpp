#include "command_line.h"

#include <map>

namespace pdf {

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  std::map<std::string, std::string> values;
  for (const std::string& a : args) {
    size_t eq = a.find('=');
    std::string name = a.substr(0, eq);
    if (eq == std::string::npos || (name != "--src" && name != "--mode" && name != "--dest")) {
      return {std::nullopt, "unknown argument \"" + a + "\""};
    }
    if (!values.emplace(name, a.substr(eq + 1)).second) {
      return {std::nullopt, name + " is given twice"};
    }
  }
  for (const char* name : {"--src", "--mode", "--dest"}) {
    if (!values.count(name) || values[name].empty()) {
      return {std::nullopt, std::string("missing ") + name};
    }
  }
  if (values["--mode"] != "1") {
    return {std::nullopt,
            "--mode=" + values["--mode"] + " is not supported (only --mode=1, flowing text)"};
  }
  return {ToolArguments{values["--src"], values["--dest"]}, {}};
}

}  // namespace pdf
