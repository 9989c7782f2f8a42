#include "common/command_line.h"

namespace qv {

std::string QuoteArgument(const std::string& argument) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      quoted.append(2 * backslashes + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  quoted += '"';
  return quoted;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
      continue;
    }
    inArgument = true;
    if (c == '\\') {
      size_t run = 1;
      while (i + run < commandLine.size() && commandLine[i + run] == '\\') ++run;
      const bool beforeQuote = i + run < commandLine.size() && commandLine[i + run] == '"';
      if (!beforeQuote) {
        current.append(run, '\\');
        i += run - 1;
        continue;
      }
      current.append(run / 2, '\\');
      i += run;  // now on the double quote
      if (run % 2 == 1) {
        current += '"';
        continue;
      }
    }
    if (commandLine[i] != '"') {
      current += commandLine[i];
    } else if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
      current += '"';
      ++i;
    } else {
      quoted = !quoted;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

}  // namespace qv
