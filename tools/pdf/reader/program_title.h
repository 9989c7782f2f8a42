// Scanners and image editors put their own name where a PDF's title goes
// ("Adobe Photoshop PDF" from Photoshop): such a title names no book.
#pragma once

#include <string>
#include <vector>

namespace pdf {

// Whether every word of the title but "PDF" is a word of the name of one of
// the programs that made the file (its creator and producer).
bool TitleNamesItsProgram(const std::string& title, const std::vector<std::string>& programs);

}  // namespace pdf
