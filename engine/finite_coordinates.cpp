/*
 * Refuses a scene that contains a point whose x, y or z is infinite or NaN, with a single error
 * report at the first one found.
 */
#include "engine/finite_coordinates.h"

#include "core/messages.h"
#include "pool/point_group.h"
#include "scene/union.h"

#include <cmath>

namespace trevla {
namespace {

bool finite(const PointGroup& group) {
    for (const Point& p : group.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    return true;
}

} // namespace

bool coordinatesFinite(const Union& scene) {
    for (const auto& object : scene.objects) {
        // The cast is null for objects that are not PointGroups, and those objects are not
        // examined.
        const auto* group = dynamic_cast<const PointGroup*>(object.get());
        if (group && !finite(*group)) {
            reportError("Can't write: a coordinate is not finite after the transformations\n");
            return false;
        }
    }
    return true;
}

} // namespace trevla
