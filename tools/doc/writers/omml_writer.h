// Equations as Office Math (OMML), the markup of equations in WordprocessingML.
#pragma once

#include <string>

#include "../math.h"

namespace doc {

// Appends the equation as an m:oMath element, inside an m:oMathPara when it
// is a display equation. The "m" prefix must be bound to the OMML namespace.
void AppendOmml(const Math& math, std::string& out);

}  // namespace doc
