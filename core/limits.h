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
};

} // namespace trevla
