#pragma once

#include "core/settings.h"
#include "core/vector.h"

#include <cmath>
#include <cstdint>

namespace trevla {

// One pooled coordinate triple. Triangles and patches refer to it by its
// number in the pool.
using Point = Vector;

// Equal values are always equal; with -e, values closer than epsilon too.
inline bool coordinateEqual(double a, double b) {
    return a == b || (settings.useEpsilon && std::fabs(a - b) < settings.epsilon);
}

// The order of the point sets: x, then y, each compared with coordinateEqual,
// then z exactly.
struct PointLess {
    bool operator()(const Point& a, const Point& b) const {
        if (!coordinateEqual(a.x, b.x))
            return a.x < b.x;
        if (!coordinateEqual(a.y, b.y))
            return a.y < b.y;
        return a.z < b.z;
    }
};

// The pool's exact order: x, then y, then z, with -0 equal to 0.
inline bool exactlyLess(const Point& a, const Point& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
}

// floor(v * roundFactor + 0.5) / roundFactor; v itself where the product is
// not finite or too large to hold decimals (2^52 and beyond).
double roundValue(double v);

// p with every coordinate passed through roundValue.
inline Point roundPoint(const Point& p) {
    return {roundValue(p.x), roundValue(p.y), roundValue(p.z)};
}

} // namespace trevla
