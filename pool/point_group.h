#pragma once

#include "core/object.h"
#include "pool/point.h"

#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

namespace trevla {

// The base of meshes and patch sets: each distinct point of the object is
// stored once, in one of a fixed number of ordered point sets, and owned
// here. Triangles, patches and indexTable hold plain pointers into the pool.
class PointGroup : public Object {
  public:
    using PointSet = std::set<Point*, PointLess>;
    static constexpr std::uint32_t noSet = 0xFFFFFFFFu;

    PointGroup(unsigned setCount, std::uint32_t normalSet);
    ~PointGroup() override;

    // The pooled point standing for p in the given set: an equivalent point
    // already there, or a copy of p (rounded with -r) taken in. A new
    // position widens the limits with p as given, before rounding.
    Point* addPoint(const Point& p, unsigned set);

    void roundPoints() override;
    void computeLimits() override;
    bool scale(double factor, bool verbose) override;
    bool translate(const Vector& offset, bool verbose) override;
    bool mirrorOrSwap(char axis1, char axis2, bool verbose) override;
    bool rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) override;

    // Sets the index of every point of one set to mark.
    void markSet(unsigned set, std::uint32_t mark);
    // Removes and deletes every pooled point whose index equals mark.
    unsigned removeMarked(std::uint32_t mark);

    std::vector<PointSet> sets;
    std::uint32_t normalSet;
    std::uint32_t pointCount = 0;
    std::vector<Point*> indexTable;
};

} // namespace trevla
