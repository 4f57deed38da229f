#include "pool/point_group.h"

#include "core/settings.h"

#include <algorithm>
#include <cassert>

namespace trevla {
namespace {

// A point's place in the sort that ends a read: its x at hand, so that most
// comparisons need not fetch the point.
struct SortKey {
    double x;
    std::uint32_t number;
};

// Moves every points[n] to points[destination[n]], in place, following each
// cycle of the permutation once; a bit per point marks the places filled.
void permute(std::vector<Point>& points, const std::vector<std::uint32_t>& destination) {
    std::vector<bool> placed(points.size(), false);
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        if (placed[i])
            continue;
        Point moving = points[i];
        for (std::uint32_t j = destination[i];; j = destination[j]) {
            std::swap(moving, points[j]);
            placed[j] = true;
            if (j == i)
                break;
        }
    }
}

void renumber(std::vector<std::uint32_t>& numbers, const PointGroup::Renumbering& renumbering) {
    for (std::uint32_t& n : numbers)
        n = renumbering[n];
}

} // namespace

PointGroup::PointGroup(unsigned setCount, std::uint32_t normals) : normalSet(normals), setStart_(setCount + 1, 0) {}

std::uint32_t PointGroup::addPoint(const Point& p, unsigned set) {
    Point candidate = settings.roundValues ? roundPoint(p) : p;
    if (settings.useEpsilon) {
        if (ordered_.empty())
            buildOrderedSets(true);
        keepOrdered_ = true;
        return takeOrdered(candidate, p, set);
    }
    assert(readSet_.size() == points.size() && "addPoint after sortPoints");
    if (weld_.empty())
        weld_.resize(setCount());
    std::uint32_t next = pointCount();
    std::uint32_t found = weld_[set].findOrTake(candidate, next, points);
    if (found != next)
        return found;
    points.push_back(candidate);
    readSet_.push_back(static_cast<std::uint8_t>(set));
    if (set != normalSet)
        limits.take(p);
    return next;
}

void PointGroup::reserveSet(unsigned set, std::size_t count) {
    points.reserve(points.size() + count);
    readSet_.reserve(readSet_.size() + count);
    if (settings.useEpsilon)
        return;
    if (weld_.empty())
        weld_.resize(setCount());
    weld_[set].reserve(count, points);
}

// The ordered-set search: the first entry not less than the candidate,
// taken when the candidate is not less than it either.
std::uint32_t PointGroup::takeOrdered(const Point& candidate, Point given, unsigned set) {
    OrderedSet& members = ordered_[set];
    auto place = members.lower_bound(candidate);
    if (place != members.end() && !members.key_comp()(candidate, *place))
        return place->number;
    std::uint32_t next = pointCount();
    points.push_back(candidate);
    if (set != normalSet)
        limits.take(given);
    members.emplace_hint(place, Member{next});
    return next;
}

void PointGroup::buildOrderedSets(bool epsilon) {
    ordered_.assign(setCount(), OrderedSet(MemberLess{&points, epsilon}));
    for (unsigned s = 0; s < setCount(); ++s)
        for (std::uint32_t n = setBegin(s); n < setEnd(s); ++n)
            ordered_[s].emplace_hint(ordered_[s].end(), Member{n});
}

PointGroup::Renumbering PointGroup::sortPoints() {
    if (run_ == InOrderRun::ordered)
        return mergeInOrderRuns();
    run_ = InOrderRun::none;
    if (ordered_.empty() && readSet_.size() != points.size()) {
        Renumbering same(pointCount());
        for (std::uint32_t n = 0; n < same.size(); ++n)
            same[n] = n;
        return same;
    }
    Renumbering renumbering = ordered_.empty() ? sortByWeld() : adoptOrder();
    std::vector<WeldIndex>().swap(weld_);
    std::vector<std::uint8_t>().swap(readSet_);
    return renumbering;
}

// Without -e no two points of a set are equivalent, so sorting each set by
// PointLess gives the order of the ordered set, whatever the arrival order.
// The sets are sorted one at a time, so the sort keys of only one are held.
PointGroup::Renumbering PointGroup::sortByWeld() {
    for (WeldIndex& index : weld_)
        index.clear();
    const std::uint32_t count = pointCount();
    std::fill(setStart_.begin(), setStart_.end(), 0);
    for (std::uint8_t s : readSet_)
        ++setStart_[s + 1];
    std::uint32_t largest = 0;
    for (unsigned s = 1; s < setStart_.size(); ++s) {
        largest = std::max(largest, setStart_[s]);
        setStart_[s] += setStart_[s - 1];
    }
    auto less = [&](const SortKey& a, const SortKey& b) {
        if (a.x != b.x)
            return a.x < b.x;
        const Point& p = points[a.number];
        const Point& q = points[b.number];
        return p.y != q.y ? p.y < q.y : p.z < q.z;
    };
    Renumbering renumbering(count);
    std::vector<SortKey> keys;
    keys.reserve(largest);
    for (unsigned s = 0; s < setCount(); ++s) {
        keys.clear();
        for (std::uint32_t n = 0; n < count; ++n)
            if (readSet_[n] == s)
                keys.push_back({points[n].x, n});
        std::sort(keys.begin(), keys.end(), less);
        for (std::uint32_t i = 0; i < keys.size(); ++i)
            renumbering[keys[i].number] = setBegin(s) + i;
    }
    std::vector<SortKey>().swap(keys);
    permute(points, renumbering);
    renumber(indexTable, renumbering);
    return renumbering;
}

// Lays the points out in the order of the ordered sets and renumbers the
// sets' entries to match; points in no set are dropped.
PointGroup::Renumbering PointGroup::adoptOrder() {
    Renumbering renumbering(pointCount(), noPoint);
    std::vector<Point> laidOut;
    std::size_t total = 0;
    for (const OrderedSet& members : ordered_)
        total += members.size();
    laidOut.reserve(total);
    for (unsigned s = 0; s < setCount(); ++s) {
        for (const Member& m : ordered_[s]) {
            renumbering[m.number] = static_cast<std::uint32_t>(laidOut.size());
            laidOut.push_back(points[m.number]);
        }
        setStart_[s + 1] = static_cast<std::uint32_t>(laidOut.size());
    }
    points = std::move(laidOut);
    for (const OrderedSet& members : ordered_)
        for (const Member& m : members)
            m.number = renumbering[m.number];
    if (!keepOrdered_)
        ordered_.clear();
    for (std::uint32_t& n : indexTable)
        n = n < renumbering.size() ? renumbering[n] : noPoint;
    return renumbering;
}

void PointGroup::roundPoints() {
    for (Point& point : points)
        point = roundPoint(point);
}

void PointGroup::computeLimits() {
    limits.valid = false;
    for (unsigned s = 0; s < setCount(); ++s)
        if (s != normalSet)
            for (std::uint32_t n = setBegin(s); n < setEnd(s); ++n)
                limits.take(points[n]);
}

// Removal from an ordered set rebalances it, so with -e the entries go in
// the order the sets were always walked: set by set, each in its order.
PointGroup::Renumbering PointGroup::keepPoints(const std::vector<bool>& keep) {
    assert(keep.size() == points.size());
    for (OrderedSet& members : ordered_)
        for (auto it = members.begin(); it != members.end();)
            it = keep[it->number] ? std::next(it) : members.erase(it);
    Renumbering renumbering(pointCount(), noPoint);
    const std::vector<std::uint32_t> start = setStart_;
    std::uint32_t kept = 0;
    for (unsigned s = 0; s < setCount(); ++s) {
        for (std::uint32_t n = start[s]; n < start[s + 1]; ++n)
            if (keep[n]) {
                renumbering[n] = kept;
                points[kept++] = points[n];
            }
        setStart_[s + 1] = kept;
    }
    points.resize(kept);
    for (const OrderedSet& members : ordered_)
        for (const Member& m : members)
            m.number = renumbering[m.number];
    for (std::uint32_t& n : indexTable)
        n = n < renumbering.size() ? renumbering[n] : noPoint;
    return renumbering;
}

PointGroup::Renumbering PointGroup::movePoints(const std::vector<bool>& moving, unsigned from, unsigned to,
                                               const std::vector<std::uint32_t>& copied,
                                               std::vector<std::uint32_t>& copies) {
    if (ordered_.empty() && from != to && setsInExactOrder()) {
        Renumbering renumbering;
        moveInExactOrder(moving, from, to, copied, copies, renumbering);
        return renumbering;
    }
    if (ordered_.empty())
        buildOrderedSets(false);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> merged;
    OrderedSet& source = ordered_[from];
    for (auto it = source.begin(); it != source.end();) {
        if (!moving[it->number]) {
            ++it;
            continue;
        }
        auto node = source.extract(it++);
        std::uint32_t number = node.value().number;
        auto result = ordered_[to].insert(std::move(node));
        if (!result.inserted)
            merged.emplace_back(number, result.position->number);
    }
    copies.clear();
    for (std::uint32_t c : copied) {
        Point given = points[c];
        copies.push_back(takeOrdered(settings.roundValues ? roundPoint(given) : given, given, to));
    }
    Renumbering renumbering = adoptOrder();
    for (auto [gone, standing] : merged)
        renumbering[gone] = renumbering[standing];
    for (std::uint32_t& c : copies)
        c = renumbering[c];
    return renumbering;
}

} // namespace trevla
