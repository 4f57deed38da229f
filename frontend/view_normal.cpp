/*
 * Packs a direction into signed bytes at length 127, or all zeros when it has no finite length.
 */
#include "frontend/view_normal.h"

#include <cmath>

namespace didodadud {

std::array<std::int8_t, 4> packNormal(const trevla::Vector& d) {
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The negated test also catches NaN, for which length > 0 is false.
    if (!(length > 0.0) || !std::isfinite(length))
        return {0, 0, 0, 0};
    const double scale = 127.0 / length;
    return {static_cast<std::int8_t>(std::lround(d.x * scale)), static_cast<std::int8_t>(std::lround(d.y * scale)),
            static_cast<std::int8_t>(std::lround(d.z * scale)), 0};
}

} // namespace didodadud
