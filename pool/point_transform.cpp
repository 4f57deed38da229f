/*
 * Applies the Object transforms to a PointGroup's points. Every set but normalSet holds positions,
 * which are scaled, moved and rotated about the axis. normalSet holds directions, which are never
 * translated and are only turned or flipped in sign. Each transform updates limits as well: from
 * the old corners for scale, translate, mirror and swap, and by computeLimits after a rotation.
 */
#include "core/messages.h"
#include "pool/point_group.h"
#include "pool/rotation.h"

#include <utility>

namespace trevla {
namespace {

double& coordinate(Vector& v, char axis) {
    return axis == 'x' ? v.x : axis == 'y' ? v.y : v.z;
}

} // namespace

// Positions are scaled; normal vectors only change direction with a negative
// factor, as a mirroring of all three axes would turn them.
bool PointGroup::scale(double factor, bool verbose) {
    if (verbose)
        printMessage("Scaling %s by %g\n", typeName(), factor);
    for (unsigned s = 0; s < setCount(); ++s) {
        // For the normal set only the sign of factor counts: with factor -2 a normal (0,0,1)
        // becomes (0,0,-1), while a position (1,2,3) becomes (-2,-4,-6).
        double by = s != normalSet ? factor : (factor < 0 ? -1.0 : 1.0);
        for (std::uint32_t n = setBegin(s); n < setEnd(s); ++n) {
            Point& p = points[n];
            p.x *= by;
            p.y *= by;
            p.z *= by;
        }
    }
    Vector& low = limits.min;
    Vector& high = limits.max;
    low = {low.x * factor, low.y * factor, low.z * factor};
    high = {high.x * factor, high.y * factor, high.z * factor};
    // A negative factor makes min the larger corner: an x range of 1..3 times -2 gives -2 and -6,
    // so the swap restores min -6 and max -2.
    if (factor < 0)
        std::swap(low, high);
    return true;
}

bool PointGroup::translate(const Vector& offset, bool verbose) {
    if (verbose)
        printMessage("Translating %s by <%g,%g,%g>\n", typeName(), offset.x, offset.y, offset.z);
    for (unsigned s = 0; s < setCount(); ++s)
        if (s != normalSet)
            for (std::uint32_t n = setBegin(s); n < setEnd(s); ++n) {
                Point& p = points[n];
                p.x += offset.x;
                p.y += offset.y;
                p.z += offset.z;
            }
    for (Vector* corner : {&limits.min, &limits.max}) {
        corner->x += offset.x;
        corner->y += offset.y;
        corner->z += offset.z;
    }
    return true;
}

bool PointGroup::mirrorOrSwap(char axis1, char axis2, bool verbose) {
    bool mirror = axis1 == axis2;
    if (verbose && mirror)
        printMessage("Mirroring %c coordinate\n", axis1);
    else if (verbose)
        printMessage("Swapping %c and %c coordinates\n", axis1, axis2);
    // Every point is changed here, the normal set included.
    for (Point& p : points) {
        if (mirror)
            coordinate(p, axis1) = -coordinate(p, axis1);
        else
            std::swap(coordinate(p, axis1), coordinate(p, axis2));
    }
    if (mirror) {
        // low keeps the old min, which the next line overwrites: a range of 1..3 becomes -3..-1.
        double low = coordinate(limits.min, axis1);
        coordinate(limits.min, axis1) = -coordinate(limits.max, axis1);
        coordinate(limits.max, axis1) = -low;
    } else {
        std::swap(coordinate(limits.min, axis1), coordinate(limits.min, axis2));
        std::swap(coordinate(limits.max, axis1), coordinate(limits.max, axis2));
    }
    return true;
}

bool PointGroup::rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) {
    // This is reported even without verbose, and nothing is changed.
    if (coordinateEqual(p1.x, p2.x) && coordinateEqual(p1.y, p2.y) && coordinateEqual(p1.z, p2.z)) {
        printMessage("Points are equal. No rotation made.\n");
        return false;
    }
    if (verbose)
        printMessage("Rotating %s %g radians around <%g,%g,%g>-<%g,%g,%g>\n", typeName(), angle, p1.x, p1.y, p1.z, p2.x,
                     p2.y, p2.z);
    const Rotation& rotation = rotationFor(angle, p1, p2);
    for (unsigned s = 0; s < setCount(); ++s)
        for (std::uint32_t n = setBegin(s); n < setEnd(s); ++n)
            points[n] = s != normalSet ? rotation.move(points[n]) : rotation.turn(points[n]);
    computeLimits();
    return true;
}

} // namespace trevla
