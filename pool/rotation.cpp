/*
 * Builds rotations about the axis through two points and applies them. computeRotation derives the
 * unit axis direction, the axis-angle matrix and the axis point nearest the origin. rotationFor
 * keeps the last result in a static cache and recomputes it only when the angle or a point differs
 * exactly, so the returned reference changes value on the next call with different arguments.
 */
#include "pool/rotation.h"

#include <algorithm>
#include <cmath>

namespace trevla {
namespace {

struct CachedRotation {
    bool filled = false;
    double angle = 0.0;
    Vector p1, p2;
    Rotation rotation{};
};

bool sameVector(const Vector& a, const Vector& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

double dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The axis direction p2 - p1, scaled by its largest component when its
// squared length would underflow to 0 or overflow.
Vector axisDirection(const Vector& p1, const Vector& p2) {
    Vector d{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
    double q = dot(d, d);
    // For example, d = (1e200,0,0) gives q = inf, so d becomes (1,0,0).
    if (q > 0.0 && std::isfinite(q))
        return d;
    double largest = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    if (largest > 0.0 && std::isfinite(largest))
        d = {d.x / largest, d.y / largest, d.z / largest};
    return d;
}

Rotation computeRotation(double angle, const Vector& p1, const Vector& p2) {
    Vector d = axisDirection(p1, p2);
    double q = dot(d, d);
    // t projects the origin onto the line p1 + t·d: p1 = (2,1,0) and d = (1,0,0) give t = -2 and
    // offset (0,1,0).
    double t = -dot(p1, d) / q;
    Rotation r{};
    r.offset = {p1.x + t * d.x, p1.y + t * d.y, p1.z + t * d.z};
    double length = std::sqrt(q);
    Vector n{d.x / length, d.y / length, d.z / length};
    double c = std::cos(angle), s = std::sin(angle), o = 1.0 - c;
    // With n along z and a quarter turn, the rows are (0,-1,0), (1,0,0) and (0,0,1), so x turns
    // into y.
    double rows[3][3] = {{c + o * n.x * n.x, o * n.x * n.y - s * n.z, o * n.x * n.z + s * n.y},
                         {o * n.x * n.y + s * n.z, c + o * n.y * n.y, o * n.y * n.z - s * n.x},
                         {o * n.x * n.z - s * n.y, o * n.y * n.z + s * n.x, c + o * n.z * n.z}};
    std::copy(&rows[0][0], &rows[0][0] + 9, &r.matrix[0][0]);
    return r;
}

} // namespace

Vector Rotation::turn(const Vector& v) const {
    return {matrix[0][0] * v.x + matrix[0][1] * v.y + matrix[0][2] * v.z,
            matrix[1][0] * v.x + matrix[1][1] * v.y + matrix[1][2] * v.z,
            matrix[2][0] * v.x + matrix[2][1] * v.y + matrix[2][2] * v.z};
}

Vector Rotation::move(const Vector& v) const {
    // With offset (0,1,0) and that quarter turn, (1,1,0) shifts to (1,0,0), turns to (0,1,0) and
    // returns as (0,2,0).
    Vector turned = turn({v.x - offset.x, v.y - offset.y, v.z - offset.z});
    return {turned.x + offset.x, turned.y + offset.y, turned.z + offset.z};
}

const Rotation& rotationFor(double angle, const Vector& p1, const Vector& p2) {
    static CachedRotation cache;
    if (!cache.filled || cache.angle != angle || !sameVector(cache.p1, p1) || !sameVector(cache.p2, p2)) {
        cache.rotation = computeRotation(angle, p1, p2);
        cache.angle = angle;
        cache.p1 = p1;
        cache.p2 = p2;
        cache.filled = true;
    }
    return cache.rotation;
}

} // namespace trevla
