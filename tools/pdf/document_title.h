// The title a reader sees in the library. The PDF's own title, unless it is
// a producer's placeholder: a program's default ("Untitled", "Adobe
// Photoshop PDF", "PowerPoint Presentation"), the name or path of the file
// it was printed from ("Microsoft Word - report.docx", "C:\work\a.doc"), or
// no words at all. Instead: the first top-level heading, else the first
// heading, else the PDF's file name without its extension.
#pragma once

#include <string>

#include "model.h"

namespace pdf {

bool IsPlaceholderTitle(const std::string& title);

std::string DocumentTitle(const std::string& pdf_title, const doc::Blocks& blocks,
                          const std::string& pdf_path);

}  // namespace pdf
