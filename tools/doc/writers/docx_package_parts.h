// The fixed parts of the DOCX packages we write: styles and settings.
#pragma once

#include <string>

namespace doc {

// word/styles.xml with the styles the body writer names; `language` goes into
// the document defaults (empty: none).
std::string DocxStylesXml(const std::string& language);

}  // namespace doc
