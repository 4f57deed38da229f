#include "core/object.h"

#include "core/messages.h"

#include <cmath>

namespace trevla {

bool Object::center(bool bottom, bool verbose) {
    const Vector middle = limits.centre();
    Vector offset{-middle.x, -middle.y, -middle.z};
    if (bottom)
        offset.y = -limits.min.y;
    return translate(offset, verbose);
}

// The largest of the box's three extents; not positive when there is none.
static double largestExtent(const Limits& box) {
    double dx = box.max.x - box.min.x;
    double dy = box.max.y - box.min.y;
    double dz = box.max.z - box.min.z;
    return dx > dy ? (dx > dz ? dx : dz) : (dy > dz ? dy : dz);
}

bool Object::scaleToBound(double size, bool verbose) {
    if (!limits.valid || !(largestExtent(limits) > 0.0)) {
        reportError("Can't scale to a bound: the %s has no extent\n", typeName());
        return false;
    }
    // An extent beyond a double (coordinates near both ends of its range)
    // would give a factor of 0 and flatten every point.
    const double extent = largestExtent(limits);
    if (!std::isfinite(extent) || !std::isfinite(size / extent)) {
        reportError("Can't scale to a bound: the extent of the %s is not a finite number\n", typeName());
        return false;
    }
    if (!center(false, verbose))
        return false;
    return scale(size / extent, verbose);
}

bool Object::printLimits(const std::string& label) {
    printMessage("%s:\n  Min = <%.12g, %.12g, %.12g>\n  Max = <%.12g, %.12g, %.12g>\n", label, limits.min.x,
                 limits.min.y, limits.min.z, limits.max.x, limits.max.y, limits.max.z);
    return true;
}

bool Object::writeScene(std::ostream&) const {
    return false;
}
bool Object::writeMesh2(std::ostream&) const {
    return false;
}
bool Object::writeSqz(std::ostream&) const {
    return false;
}

} // namespace trevla
