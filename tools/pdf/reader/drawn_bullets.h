// Bullets drawn as small filled shapes (web browsers print list bullets as
// discs and squares, not as text) become a "•" at the start of the line they
// stand before.
#pragma once

#include "page_data.h"

namespace pdf {

void AddDrawnBullets(Page& page);

}  // namespace pdf
