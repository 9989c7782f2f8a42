// Writes the model as a WordprocessingML (DOCX) package that word processors
// open and that the DOCX reader reads back to the same model.
#pragma once

#include <filesystem>
#include <string>

#include "../model.h"

namespace doc {

// Writes the package to `file` (display_name names it in errors). With
// pdf_tool_mark, docProps/custom.xml carries the PDF tool's mark.
void WriteDocx(const Document& document, const std::filesystem::path& file,
               const std::string& display_name, bool pdf_tool_mark);

// The bookmark name that carries a printed page label across a DOCX file.
std::string PageLabelBookmark(const std::string& label);
inline constexpr char kPageLabelBookmarkPrefix[] = "_QvPage_";
// The tag of the content control that holds a definition list's description
// (any blocks); its term is the paragraph before it, in the term style.
inline constexpr char kDescriptionTag[] = "QvDescription";
// Paragraph styles of definition lists, by style id: the DOCX writer sets its
// terms and description paragraphs in them, as word processors do.
inline constexpr char kDefinitionTermStyle[] = "DefinitionTerm";
inline constexpr char kDefinitionStyle[] = "Definition";
// The bookmark at the start of the printed index, which follows the body.
inline constexpr char kIndexBookmark[] = "_QvIndex";

}  // namespace doc
