// Writes the model as plain UTF-8 text or as Markdown (CommonMark with pipe
// tables and footnotes). Both keep every word: images appear by their alt
// text, notes after the body.
#pragma once

#include <string>

#include "../model.h"

namespace doc {

std::string PlainTextDocument(const Document& document);
std::string MarkdownDocument(const Document& document);

}  // namespace doc
