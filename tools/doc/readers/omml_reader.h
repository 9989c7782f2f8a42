// Reads Office Math (OMML) elements of a WordprocessingML part into equations.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "../math.h"

namespace doc {

// The equations of an m:oMath element (one, inline) or of an m:oMathPara
// (one display equation per m:oMath in it). Element names must carry the
// canonical prefixes (ooxml_xml.h). Empty equations are left out.
std::vector<Math> ReadOmml(pugi::xml_node element);

}  // namespace doc
