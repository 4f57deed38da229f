#include "pool/point_group.h"

#include "core/settings.h"

namespace trevla {

PointGroup::PointGroup(unsigned setCount, std::uint32_t normals) : sets(setCount), normalSet(normals) {}

PointGroup::~PointGroup() {
    for (PointSet& set : sets)
        for (Point* point : set)
            delete point;
}

Point* PointGroup::addPoint(const Point& p, unsigned set) {
    Point candidate = p;
    if (settings.roundValues) {
        candidate.x = roundValue(p.x);
        candidate.y = roundValue(p.y);
        candidate.z = roundValue(p.z);
    }
    PointSet& points = sets[set];
    auto place = points.lower_bound(&candidate);
    if (place != points.end() && !PointLess()(&candidate, *place))
        return *place;
    ++pointCount;
    if (set != normalSet)
        limits.take(p.vector());
    Point* pooled = new Point(candidate);
    points.insert(place, pooled);
    return pooled;
}

void PointGroup::roundPoints() {
    for (PointSet& set : sets)
        for (Point* point : set) {
            point->x = roundValue(point->x);
            point->y = roundValue(point->y);
            point->z = roundValue(point->z);
        }
}

void PointGroup::computeLimits() {
    limits.valid = false;
    for (std::uint32_t s = 0; s < sets.size(); ++s)
        if (s != normalSet)
            for (const Point* point : sets[s])
                limits.take(point->vector());
}

void PointGroup::markSet(unsigned set, std::uint32_t mark) {
    for (Point* point : sets[set])
        point->index = mark;
}

unsigned PointGroup::removeMarked(std::uint32_t mark) {
    unsigned removed = 0;
    for (PointSet& set : sets)
        for (auto it = set.begin(); it != set.end();) {
            if ((*it)->index != mark) {
                ++it;
                continue;
            }
            delete *it;
            it = set.erase(it);
            --pointCount;
            ++removed;
        }
    return removed;
}

} // namespace trevla
