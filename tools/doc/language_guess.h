// Guesses a document's language from its text when no source names it.
#pragma once

#include <string>

#include "model.h"

namespace doc {

// A BCP 47 tag ("en", "de", "fr", "es", "it", "nl", "pt") from the most common
// short words of the first paragraphs; "en" when nothing stands out.
std::string GuessLanguage(const Blocks& blocks);

}  // namespace doc
