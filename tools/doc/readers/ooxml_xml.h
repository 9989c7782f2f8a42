// Parsing the XML parts of an Office Open XML package safely, with element
// names brought to one set of prefixes whatever the file declared, so that
// Transitional and Strict documents read alike ("w:p" is always "w:p").
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace doc {

// Parses xml (the part `part_name` of the package `display_name`) and renames
// elements and attributes to the canonical prefixes: w, r, wp, a, pic, c and
// cx (charts), v, o, mc, m, wps, cp, dc, dcterms, pr (package relationships),
// ct (content types), and for Word 2003 XML w, wx and aml.
// Throws DocError(kBadInput) for malformed XML, a document type declaration
// (DOCX never has one; refusing it stops entity expansion attacks) and nesting
// deeper than any real document.
void ParseOoxmlPart(pugi::xml_document& document, std::string& xml, const std::string& part_name,
                    const std::string& display_name);

// The local part of a name: "w:p" -> "p".
std::string_view LocalName(const char* name);

// An on/off property (<w:b/>, <w:b w:val="0"/>): absent node gives fallback.
bool OnOff(pugi::xml_node property, bool fallback);

}  // namespace doc
