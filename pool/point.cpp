/*
 * Rounds a coordinate to the grid set by settings.roundFactor.
 */
#include "pool/point.h"

#include "core/settings.h"

#include <cmath>

namespace trevla {

double roundValue(double v) {
    double scaled = v * settings.roundFactor;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0)
        return v;
    // With roundFactor 100, 1.234 gives floor(123.9)/100 = 1.23. Halves go up, so -0.125 gives
    // -0.12.
    return std::floor(scaled + 0.5) / settings.roundFactor;
}

} // namespace trevla
