// Charts in a DOCX package (DrawingML chart parts) as the data they show,
// for a book that cannot draw them.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "../model.h"

namespace doc {

// The blocks standing for a chart part (root c:chartSpace, or cx:chartSpace
// for the chart types Office 2016 added; canonical prefixes): its title in a
// paragraph of its own, then a table of the values the part keeps, a column
// per series and a row per category.
// The title is the chart's own, else the name of its only series, else
// fallback_title. Empty when the part holds no values.
Blocks ChartAsTable(pugi::xml_node chart_space, const std::string& fallback_title);

}  // namespace doc
