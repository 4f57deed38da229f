#include "pool/point_group.h"

#include <algorithm>
#include <cassert>

// Reading a point block whose points arrive in the pool's order: they are
// taken without welding and merged at the end of the read.

namespace trevla {
namespace {

// The most runs in the pool's order a point block may arrive in before its
// points go through the weld index: a block of corners then normals is two.
constexpr std::size_t maxInOrderRuns = 4;

} // namespace

void PointGroup::takeInOrder(const Point& p, unsigned set) {
    if (run_ == InOrderRun::none && points.empty() && indexTable.empty() && !settings.useEpsilon &&
        !settings.roundValues) {
        run_ = InOrderRun::ordered;
        runSet_ = set;
        runStarts_.assign(1, 0);
    }
    if (run_ == InOrderRun::ordered && (set != runSet_ || !followsLast(p))) {
        if (set == runSet_ && runStarts_.size() < maxInOrderRuns)
            runStarts_.push_back(pointCount());
        else
            weldInOrderRun();
    }
    if (run_ != InOrderRun::ordered) {
        indexTable.push_back(addPoint(p, set));
        return;
    }
    indexTable.push_back(pointCount());
    points.push_back(p);
    if (set != normalSet)
        limits.take(p);
}

// True when p may follow the last point of the current run: strictly after
// it in the exact order, so no point of the run equals it (-0 and 0
// included) and none comes after it.
bool PointGroup::followsLast(const Point& p) const {
    if (pointCount() == runStarts_.back())
        return true;
    return exactlyLess(points.back(), p);
}

// Gives the runs' points to the weld index, as addPoint would have taken
// them: each keeps its number, or takes that of an equal earlier one.
void PointGroup::weldInOrderRun() {
    run_ = InOrderRun::welded;
    weld_.resize(setCount());
    std::vector<Point> arrived;
    arrived.swap(points);
    for (std::uint32_t n = 0; n < arrived.size(); ++n) {
        indexTable[n] = weld_[runSet_].findOrTake(arrived[n], pointCount(), points);
        if (indexTable[n] == pointCount())
            points.push_back(arrived[n]);
    }
    readSet_.assign(points.size(), static_cast<std::uint8_t>(runSet_));
}

// Merges the runs into one list in the pool's order, run by run, a point
// equal to one already merged standing for it (the earlier arrival is kept,
// as the weld index keeps it).
PointGroup::Renumbering PointGroup::mergeInOrderRuns() {
    run_ = InOrderRun::none;
    runStarts_.push_back(pointCount());
    std::vector<std::uint32_t> order(runStarts_[1]), merged;
    for (std::uint32_t n = 0; n < order.size(); ++n)
        order[n] = n;
    Renumbering renumbering(pointCount(), noPoint);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> equal;
    for (std::size_t r = 1; r + 1 < runStarts_.size(); ++r) {
        merged.clear();
        merged.reserve(order.size() + runStarts_[r + 1] - runStarts_[r]);
        auto a = order.begin();
        std::uint32_t b = runStarts_[r];
        while (a != order.end() && b != runStarts_[r + 1]) {
            if (exactlyLess(points[b], points[*a])) {
                merged.push_back(b++);
                continue;
            }
            if (!exactlyLess(points[*a], points[b]))
                equal.emplace_back(b++, *a);
            merged.push_back(*a++);
        }
        merged.insert(merged.end(), a, order.end());
        for (; b != runStarts_[r + 1]; ++b)
            merged.push_back(b);
        order.swap(merged);
    }
    std::vector<Point> laidOut(order.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        laidOut[i] = points[order[i]];
        renumbering[order[i]] = i;
    }
    for (auto [gone, standing] : equal)
        renumbering[gone] = renumbering[standing];
    points = std::move(laidOut);
    for (unsigned s = 0; s < setCount(); ++s)
        setStart_[s + 1] = s < runSet_ ? 0 : pointCount();
    for (std::uint32_t& n : indexTable)
        n = renumbering[n];
    return renumbering;
}

} // namespace trevla
