#pragma once

#include "core/vector.h"

namespace trevla {

// A rotation by an angle about the axis through two distinct points:
// position' = matrix * (position - offset) + offset, where offset is the point
// of the axis nearest to the origin; a direction turns by the matrix alone.
struct Rotation {
    Vector offset;
    double matrix[3][3];

    Vector turn(const Vector& v) const;
    Vector move(const Vector& v) const;
};

// The rotation for (angle, p1, p2). The last one computed is kept and reused
// for exactly the same angle and points.
const Rotation& rotationFor(double angle, const Vector& p1, const Vector& p2);

} // namespace trevla
