/*
 * Holds the program's one settings record and a power-of-ten helper with a bounded number of
 * steps.
 */
#include "core/settings.h"

#include <cmath>

namespace trevla {

Settings settings;

double powerOfTen(std::uint64_t n) {
    double factor = 1.0;
    for (std::uint64_t i = 0; i < n && !std::isinf(factor); ++i)
        factor *= 10.0;
    return factor;
}

} // namespace trevla
