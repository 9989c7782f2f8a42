// The custom document property that marks a DOCX as the PDF tool's
// intermediate document. The DOCX writer puts it, CarriesPdfToolMark reads it.
#pragma once

namespace doc {

inline constexpr char kPdfToolMarkProperty[] = "QuillvaneWrittenBy";
inline constexpr char kPdfToolMarkValue[] = "written by Quillvane's PDF tool";

}  // namespace doc
