#pragma once
// Command lines by the Windows rules for quoted arguments, the form in which
// the batch run hands its tools their paths and the process runner takes them
// apart again. Quoting and splitting are exact inverses: every argument that
// QuoteArgument wraps comes back from SplitCommandLine as one argument,
// whatever characters (quotes, backslashes, spaces) it holds.
#include <string>
#include <vector>

namespace qv {

// The argument between double quotes. A double quote inside is escaped with a
// backslash, and backslashes are doubled only where they come before a double
// quote (the closing one included), so a text without double quotes and
// without trailing backslashes comes back simply wrapped in quotes.
std::string QuoteArgument(const std::string& argument);

// Splits a command line into its arguments: spaces and tabs separate them
// outside double quotes; 2n backslashes before a double quote give n and the
// quote opens or closes a quoted part; 2n + 1 give n and a literal quote;
// backslashes elsewhere are kept; two double quotes inside a quoted part give
// one literal quote. The program name follows the same rules.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace qv
