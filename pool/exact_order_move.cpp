#include "pool/point_group.h"

#include <algorithm>
#include <cassert>

namespace trevla {

// True when every set stands strictly in the exact order, as the ordered
// sets of a pool read without -e would hold it.
bool PointGroup::setsInExactOrder() const {
    for (unsigned s = 0; s < setCount(); ++s)
        for (std::uint32_t n = setBegin(s) + 1; n < setEnd(s); ++n)
            if (!exactlyLess(points[n - 1], points[n]))
                return false;
    return true;
}

// movePoints on sets in the exact order: the ordered sets would hold each
// set as it stands, so merging sorted lists gives their outcome. A moving
// point equal to one of `to` gives way to it; copies equal to each other or
// to a point of `to` share one point, the first copy's.
void PointGroup::moveInExactOrder(const std::vector<bool>& moving, unsigned from, unsigned to,
                                  const std::vector<std::uint32_t>& copied, std::vector<std::uint32_t>& copies,
                                  Renumbering& renumbering) {
    auto less = [this](std::uint32_t a, std::uint32_t b) { return exactlyLess(points[a], points[b]); };
    auto merge = [&less](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                         std::vector<std::pair<std::uint32_t, std::uint32_t>>* equal) {
        std::vector<std::uint32_t> merged;
        merged.reserve(a.size() + b.size());
        auto i = a.begin();
        auto j = b.begin();
        while (i != a.end() && j != b.end()) {
            if (less(*j, *i)) {
                merged.push_back(*j++);
                continue;
            }
            if (!less(*i, *j))
                equal->emplace_back(*j++, *i);
            merged.push_back(*i++);
        }
        merged.insert(merged.end(), i, a.end());
        merged.insert(merged.end(), j, b.end());
        return merged;
    };
    std::vector<std::vector<std::uint32_t>> lists(setCount());
    for (unsigned s = 0; s < setCount(); ++s)
        for (std::uint32_t n = setBegin(s); n < setEnd(s); ++n)
            if (s != from || !moving[n])
                lists[s].push_back(n);
    std::vector<std::uint32_t> moved;
    for (std::uint32_t n = setBegin(from); n < setEnd(from); ++n)
        if (moving[n])
            moved.push_back(n);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> gone;
    lists[to] = merge(lists[to], moved, &gone);

    // Every copy is first taken in as a point of its own, in no list yet.
    const std::uint32_t base = pointCount();
    points.reserve(base + copied.size());
    std::vector<std::uint32_t> candidates(copied.size());
    for (std::uint32_t i = 0; i < copied.size(); ++i) {
        const Point given = points[copied[i]];
        candidates[i] = base + i;
        points.push_back(settings.roundValues ? roundPoint(given) : given);
    }
    std::stable_sort(candidates.begin(), candidates.end(), less);
    copies.resize(copied.size());
    std::vector<std::uint32_t> fresh;
    auto place = lists[to].begin();
    for (auto first = candidates.begin(); first != candidates.end();) {
        auto last = first + 1;
        while (last != candidates.end() && !less(*first, *last))
            ++last;
        place = std::lower_bound(place, lists[to].end(), *first, less);
        std::uint32_t number = *first;
        if (place != lists[to].end() && !less(*first, *place)) {
            number = *place;
        } else {
            fresh.push_back(number);
            if (to != normalSet)
                limits.take(points[copied[number - base]]);
        }
        for (auto c = first; c != last; ++c)
            copies[*c - base] = number;
        first = last;
    }
    lists[to] = merge(lists[to], fresh, &gone);

    renumbering.assign(pointCount(), noPoint);
    std::vector<Point> laidOut;
    laidOut.reserve(pointCount());
    for (unsigned s = 0; s < setCount(); ++s) {
        for (std::uint32_t n : lists[s]) {
            renumbering[n] = static_cast<std::uint32_t>(laidOut.size());
            laidOut.push_back(points[n]);
        }
        setStart_[s + 1] = static_cast<std::uint32_t>(laidOut.size());
    }
    points = std::move(laidOut);
    for (std::uint32_t& n : indexTable)
        n = n < renumbering.size() ? renumbering[n] : noPoint;
    for (auto [dropped, standing] : gone)
        renumbering[dropped] = renumbering[standing];
    for (std::uint32_t& n : copies)
        n = renumbering[n];
}

} // namespace trevla
