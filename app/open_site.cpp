#include "app/open_site.h"

#include <cmath>

#include "platform/system.h"

namespace qv {

void OpenSiteOccasionally(const Clock& clock, RandomSource& random, Shell& shell) {
  random.seed(clock.secondsSinceMidnight());
  const int draw = static_cast<int>(std::floor(random.next() * 100)) + 1;
  if (draw == 7) shell.open(kMakerSiteAddress);
}

}  // namespace qv
