// One run of the tool: checks the destination, reads the source (a PDF is
// analysed; anything else goes to the document library, which reads DOCX and
// names what it cannot read yet), and writes the intermediate DOCX with the
// tool's mark, atomically.
//
// An existing destination is replaced only when it carries the mark: any
// other file there is left untouched and the run fails with exit status 1.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pdf {

// Returns the exit status: 0 done, 1 bad input or a foreign file at the
// destination, 2 bad usage, 3 cannot write. Errors go to `err` as one line.
int RunTool(const std::vector<std::string>& args, int threads, std::ostream& err);

}  // namespace pdf
