#include "mesh/direction_index.h"

#include <algorithm>
#include <cmath>

namespace trevla {
namespace {

constexpr double comparisonLength = 10.0;
// A box of this many points or fewer is scanned point by point.
constexpr std::uint32_t leafSize = 8;

bool isFinite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

double coordinate(const Vector& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Rounding of a difference is monotonic, so a box whose nearest face is
// further than the tolerance holds no match, and one whose farthest faces
// are within it holds nothing else: both tests agree exactly with
// directionsMatch on every point inside.
bool outsideReach(double low, double high, double a, double tolerance) {
    return low - a > tolerance || a - high > tolerance;
}

bool withinReach(double low, double high, double a, double tolerance) {
    return high - a <= tolerance && a - low <= tolerance;
}

} // namespace

Vector comparisonDirection(const Point& p) {
    Vector a{p.x, p.y, p.z};
    double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    if (length > 0) {
        double factor = comparisonLength / length;
        a = {a.x * factor, a.y * factor, a.z * factor};
    }
    return a;
}

bool directionsMatch(const Vector& a, const Vector& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

DirectionIndex::DirectionIndex(const std::vector<Point>& points, double tolerance) : tolerance_(tolerance) {
    directions_.reserve(points.size());
    for (const Point& p : points) {
        const auto position = static_cast<std::uint32_t>(directions_.size());
        directions_.push_back(comparisonDirection(p));
        if (isFinite(directions_.back()))
            order_.push_back(position);
    }
    if (tolerance_ >= 0 && !order_.empty())
        buildBoxes();
}

// Boxes are built breadth first into one vector, so that the two children
// of a box stand next to each other.
void DirectionIndex::buildBoxes() {
    boxes_.push_back({{}, {}, 0, 0, static_cast<std::uint32_t>(order_.size())});
    for (std::uint32_t box = 0; box < boxes_.size(); ++box)
        splitBox(box);
}

// Measures a box and, unless it is small or all one direction, halves it at
// the median of its widest coordinate.
void DirectionIndex::splitBox(std::uint32_t index) {
    Box box = boxes_[index];
    box.low = box.high = directions_[order_[box.begin]];
    box.earliest = order_[box.begin];
    for (std::uint32_t i = box.begin; i < box.end; ++i) {
        const Vector& d = directions_[order_[i]];
        box.low = {std::min(box.low.x, d.x), std::min(box.low.y, d.y), std::min(box.low.z, d.z)};
        box.high = {std::max(box.high.x, d.x), std::max(box.high.y, d.y), std::max(box.high.z, d.z)};
        box.earliest = std::min(box.earliest, order_[i]);
    }
    Vector extent{box.high.x - box.low.x, box.high.y - box.low.y, box.high.z - box.low.z};
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    bool single = coordinate(extent, axis) == 0;
    if (box.end - box.begin <= leafSize || single) {
        // Leaves are scanned in walk order, so the first match is the earliest.
        std::sort(order_.begin() + box.begin, order_.begin() + box.end);
        boxes_[index] = box;
        return;
    }
    std::uint32_t middle = box.begin + (box.end - box.begin) / 2;
    std::nth_element(order_.begin() + box.begin, order_.begin() + middle, order_.begin() + box.end,
                     [&](std::uint32_t a, std::uint32_t b) {
                         return coordinate(directions_[a], axis) < coordinate(directions_[b], axis);
                     });
    box.first = static_cast<std::uint32_t>(boxes_.size());
    boxes_[index] = box;
    boxes_.push_back({{}, {}, 0, box.begin, middle});
    boxes_.push_back({{}, {}, 0, middle, box.end});
}

std::uint32_t DirectionIndex::scanLeaf(const Box& box, const Vector& a, std::uint32_t limit) const {
    for (std::uint32_t i = box.begin; i < box.end && order_[i] < limit; ++i)
        if (directionsMatch(directions_[order_[i]], a, tolerance_))
            return order_[i];
    return limit;
}

// The smallest matching position in a box below `limit`; limit itself when
// there is none.
std::uint32_t DirectionIndex::earliestMatch(std::uint32_t index, const Vector& a, std::uint32_t limit) const {
    const Box& box = boxes_[index];
    if (box.earliest >= limit)
        return limit;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        double low = coordinate(box.low, axis), high = coordinate(box.high, axis), at = coordinate(a, axis);
        if (outsideReach(low, high, at, tolerance_))
            return limit;
        inside = inside && withinReach(low, high, at, tolerance_);
    }
    if (inside)
        return box.earliest;
    if (box.first == 0)
        return scanLeaf(box, a, limit);
    std::uint32_t first = box.first, second = box.first + 1;
    if (boxes_[second].earliest < boxes_[first].earliest)
        std::swap(first, second);
    limit = earliestMatch(first, a, limit);
    return earliestMatch(second, a, limit);
}

std::uint32_t DirectionIndex::findReplacement(std::uint32_t normal) const {
    const Vector& a = directions_[normal];
    if (boxes_.empty() || !isFinite(a))
        return PointGroup::noPoint;
    std::uint32_t best = earliestMatch(0, a, normal);
    return best < normal ? best : PointGroup::noPoint;
}

} // namespace trevla
