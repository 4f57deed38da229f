#pragma once

#include "core/vector.h"

namespace trevla {

// A bounding box; `valid` stays false until a first point has been taken in.
struct Limits {
    Vector min;
    Vector max;
    bool valid = false;

    // Widens the box to hold v; the first point sets both corners.
    void take(const Vector& v);
    // Widens the box to hold another one, when that is valid.
    void take(const Limits& box);
    // The middle of the box.
    Vector centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2}; }
};

} // namespace trevla
