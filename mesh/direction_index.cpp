#include "mesh/direction_index.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace trevla {
namespace {

constexpr double comparisonLength = 10.0;
// A box of this many points or fewer is scanned point by point.
constexpr std::uint32_t leafSize = 16;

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

void DirectionIndex::index(const std::vector<Point>& points, std::uint32_t begin, std::uint32_t end) {
    entries_.clear();
    entries_.reserve(end - begin);
    boxes_.clear();
    for (std::uint32_t n = begin; n < end; ++n) {
        Vector d = comparisonDirection(points[n]);
        if (isFinite(d))
            entries_.push_back({d, n});
    }
    if (!(tolerance_ >= 0) || entries_.empty())
        return;
    // Every leaf but a lone root holds at least half a leaf's entries.
    boxes_.reserve(2 * entries_.size() / (leafSize / 2) + 1);
    boxes_.push_back({{}, {}, 0, 0, static_cast<std::uint32_t>(entries_.size())});
    splitBox(0);
}

// Measures a box and, unless it is small or all one direction, divides it
// across its widest coordinate and splits the halves in turn. The two
// children of a box stand next to each other in boxes_; building depth
// first keeps the entries of a small box in the cache until it is done.
void DirectionIndex::splitBox(std::uint32_t index) {
    Box box = boxes_[index];
    auto first = entries_.begin() + box.begin, last = entries_.begin() + box.end;
    box.low = box.high = first->direction;
    box.earliest = first->number;
    for (auto e = first; e != last; ++e) {
        const Vector& d = e->direction;
        box.low = {std::min(box.low.x, d.x), std::min(box.low.y, d.y), std::min(box.low.z, d.z)};
        box.high = {std::max(box.high.x, d.x), std::max(box.high.y, d.y), std::max(box.high.z, d.z)};
        box.earliest = std::min(box.earliest, e->number);
    }
    Vector extent{box.high.x - box.low.x, box.high.y - box.low.y, box.high.z - box.low.z};
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    bool single = coordinate(extent, axis) == 0;
    if (box.end - box.begin <= leafSize || single) {
        // Leaves are scanned in walk order, so the first match is the earliest.
        std::sort(first, last, [](const Entry& a, const Entry& b) { return a.number < b.number; });
        boxes_[index] = box;
        return;
    }
    std::uint32_t middle = divide(box, axis);
    box.first = static_cast<std::uint32_t>(boxes_.size());
    boxes_[index] = box;
    boxes_.push_back({{}, {}, 0, box.begin, middle});
    boxes_.push_back({{}, {}, 0, middle, box.end});
    splitBox(box.first);
    splitBox(box.first + 1);
}

// Parts the entries of a box at the middle of its extent on the axis, in
// one pass; where that leaves fewer than an eighth (or half a leaf) on one
// side, at the median instead, so the tree stays shallow and its leaves
// full however the directions crowd.
std::uint32_t DirectionIndex::divide(const Box& box, int axis) {
    auto first = entries_.begin() + box.begin, last = entries_.begin() + box.end;
    double split = (coordinate(box.low, axis) + coordinate(box.high, axis)) / 2;
    auto middle = std::partition(first, last, [&](const Entry& e) { return coordinate(e.direction, axis) < split; });
    auto least = std::max<std::ptrdiff_t>((last - first) / 8, leafSize / 2);
    if (middle - first >= least && last - middle >= least)
        return static_cast<std::uint32_t>(middle - entries_.begin());
    middle = first + (last - first) / 2;
    std::nth_element(first, middle, last, [axis](const Entry& a, const Entry& b) {
        return coordinate(a.direction, axis) < coordinate(b.direction, axis);
    });
    return static_cast<std::uint32_t>(middle - entries_.begin());
}

std::uint32_t DirectionIndex::scanLeaf(const Box& box, const Vector& a, std::uint32_t limit) const {
    for (std::uint32_t i = box.begin; i < box.end && entries_[i].number < limit; ++i)
        if (directionsMatch(entries_[i].direction, a, tolerance_))
            return entries_[i].number;
    return limit;
}

// The smallest matching number in a box below `limit`; limit itself when
// there is none.
std::uint32_t DirectionIndex::searchBox(std::uint32_t index, const Vector& a, std::uint32_t limit) const {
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
    limit = searchBox(first, a, limit);
    return searchBox(second, a, limit);
}

std::uint32_t DirectionIndex::earliestMatch(const Vector& a, std::uint32_t limit) const {
    if (boxes_.empty() || !isFinite(a))
        return PointGroup::noPoint;
    std::uint32_t best = searchBox(0, a, limit);
    return best < limit ? best : PointGroup::noPoint;
}

void findReplacements(const std::vector<Point>& points, double tolerance, std::vector<std::uint32_t>& replacement,
                      std::uint32_t wanted, std::uint32_t indexSize) {
    assert(replacement.size() == points.size() && indexSize > 0);
    const auto count = static_cast<std::uint32_t>(points.size());
    DirectionIndex directions(tolerance);
    for (std::uint32_t begin = 0; begin < count; begin += std::min(indexSize, count - begin)) {
        directions.index(points, begin, begin + std::min(indexSize, count - begin));
        for (std::uint32_t n = begin + 1; n < count; ++n) {
            if (replacement[n] != wanted)
                continue;
            std::uint32_t found = directions.earliestMatch(comparisonDirection(points[n]), n);
            if (found != PointGroup::noPoint)
                replacement[n] = found;
        }
    }
    std::replace(replacement.begin(), replacement.end(), wanted, PointGroup::noPoint);
}

} // namespace trevla
