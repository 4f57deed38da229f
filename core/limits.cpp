/*
 * Grows bounding boxes by one point or one box at a time.
 */
#include "core/limits.h"

namespace trevla {

void Limits::take(const Vector& v) {
    if (!valid) {
        min = v;
        max = v;
        valid = true;
        return;
    }
    // A value can't be both below low and above high, since the first point sets them equal and
    // each widening keeps low ≤ high.
    auto widen = [](double value, double& low, double& high) {
        if (value < low)
            low = value;
        else if (value > high)
            high = value;
    };
    widen(v.x, min.x, max.x);
    widen(v.y, min.y, max.y);
    widen(v.z, min.z, max.z);
}

void Limits::take(const Limits& box) {
    if (box.valid) {
        // Both corners are enough, because every point of the box lies between them.
        take(box.min);
        take(box.max);
    }
}

} // namespace trevla
