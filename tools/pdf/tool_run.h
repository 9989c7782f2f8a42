// One run of the tool: checks the destination, reads the source (a PDF is
// analysed; anything else goes to the document library, which reads DOCX and
// names what it cannot read yet), and writes the intermediate DOCX with the
// tool's mark, atomically.
//
// The source's type is found by trying the readers: a file with a PDF
// header is read as a PDF; any other goes to the document library first,
// then, if that cannot read it, to the PDF reader (a PDF whose header line
// is lost still converts).
//
// An existing destination is replaced only when it carries the mark: any
// other file there is left untouched and the run fails with exit status 1.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pdf {

// Returns the exit status: 0 done, 1 bad input or a foreign file at the
// destination, 2 bad usage, 3 cannot write. Errors go to `err` as one line;
// so do warnings about pages that could not be read in full.
int RunTool(const std::vector<std::string>& args, int threads, std::ostream& err);

// Runs `convert` for `source` and turns whatever it throws into one line on
// `err` and an exit status: a DocError's own, 1 for anything else (memory
// running out, a file system error, a fault of this program).
int ReportingFailures(const std::string& source, std::ostream& err,
                      const std::function<void()>& convert);

}  // namespace pdf
