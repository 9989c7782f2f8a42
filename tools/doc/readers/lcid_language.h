// Windows language identifiers (LCIDs, as RTF's \langN and legacy Word
// files give them) as BCP 47 tags.
#pragma once

#include <string>

namespace doc {

// The tag of a language identifier (1033 -> "en-US", 1031 -> "de-DE"), the
// language alone for a region we do not list ("sw" for Swahili of
// Tanzania), or empty for identifiers that name no language (0, 1024
// "none") or that we do not know.
std::string LanguageOfLcid(int lcid);

}  // namespace doc
