#pragma once

#include "core/object.h"
#include "pool/point.h"
#include "pool/weld_index.h"

#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

namespace trevla {

// The base of meshes and patch sets: each distinct point of the object is
// stored once, in one of a fixed number of point sets, and triangles,
// patches and indexTable refer to it by number.
//
// While an object is read, addPoint pools points in arrival order; the
// reader then calls sortPoints once, which orders every set by PointLess and
// lays the sets out one after another in `points`: set 0 first, each set in
// its order. From then on a point's number is its position in that list,
// which is also its number in an SQZ point block of all sets.
class PointGroup : public Object {
  public:
    static constexpr std::uint32_t noSet = 0xFFFFFFFFu;
    static constexpr std::uint32_t noPoint = 0xFFFFFFFFu;
    // New point numbers by old ones; noPoint for a point that is gone.
    using Renumbering = std::vector<std::uint32_t>;

    PointGroup(unsigned setCount, std::uint32_t normalSet);
    PointGroup(const PointGroup&) = delete;
    PointGroup& operator=(const PointGroup&) = delete;

    // While reading: the number of the pooled point standing for p in the
    // given set, an equivalent point already there or a copy of p (rounded
    // with -r) taken in. A new position widens the limits with p as given,
    // before rounding. The number holds until sortPoints.
    std::uint32_t addPoint(const Point& p, unsigned set);
    // A hint that p will be added to the set soon: starts fetching the memory
    // its search touches first. Changes nothing.
    void prefetchPoint(const Point& p, unsigned set) const {
        if (set < weld_.size())
            weld_[set].prefetch(p);
    }
    // Frees the weld index of `set` before sortPoints, for a reader that adds
    // no more points to that set: one added afterwards would not be welded
    // to those already there.
    void closeSet(unsigned set) {
        if (set < weld_.size())
            weld_[set].clear();
    }
    // Takes the next point of a point block read into `set`, as addPoint
    // would, and appends its number to indexTable. While the points of a
    // block read into an empty pool arrive, all in one set, as a few runs
    // each strictly in the pool's order, each is taken as the next without
    // welding, and sortPoints merges the runs (a point equal to one of an
    // earlier run stands for it). A point that would start one run too
    // many, or goes to another set, sends every point taken so far, and
    // every later one, through addPoint, renumbering indexTable. The
    // outcome is always addPoint's.
    void takeInOrder(const Point& p, unsigned set);
    // Reserves room for `count` more points and indexTable entries.
    void reservePoints(std::size_t count) {
        points.reserve(points.size() + count);
        indexTable.reserve(indexTable.size() + count);
    }
    // Reserves room for `count` more points of `set` while reading: the
    // point list and the set's weld index take it at once instead of
    // doubling.
    void reserveSet(unsigned set, std::size_t count);
    // Ends the read: orders the sets as the ordered point sets would hold
    // them and renumbers the points; the caller renumbers what refers to
    // them (indexTable is renumbered here).
    Renumbering sortPoints();

    void roundPoints() override;
    void computeLimits() override;
    bool scale(double factor, bool verbose) override;
    bool translate(const Vector& offset, bool verbose) override;
    bool mirrorOrSwap(char axis1, char axis2, bool verbose) override;
    bool rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) override;

    unsigned setCount() const { return static_cast<unsigned>(setStart_.size() - 1); }
    // The numbers of set s run from setBegin(s) to setEnd(s), end excluded.
    std::uint32_t setBegin(unsigned s) const { return setStart_[s]; }
    std::uint32_t setEnd(unsigned s) const { return setStart_[s + 1]; }
    std::uint32_t setSize(unsigned s) const { return setEnd(s) - setBegin(s); }
    std::uint32_t pointCount() const { return static_cast<std::uint32_t>(points.size()); }

    // Removes every point whose entry in keep is false; the others keep
    // their order.
    Renumbering keepPoints(const std::vector<bool>& keep);

    // Moves the points marked in `moving` (all of set `from`) into set `to`,
    // each inserted as into an ordered set: one that meets an equivalent
    // point there is dropped and stands for it afterwards. Then takes a
    // copy of each point of `copied` (in this order, repeats allowed) into
    // set `to` as addPoint would. `copies` receives, for each entry of
    // `copied`, the number of the point standing for the copy.
    Renumbering movePoints(const std::vector<bool>& moving, unsigned from, unsigned to,
                           const std::vector<std::uint32_t>& copied, std::vector<std::uint32_t>& copies);

    std::vector<Point> points;
    std::uint32_t normalSet;
    std::vector<std::uint32_t> indexTable;

  private:
    // An entry of an ordered set: a point number, compared by its point's
    // coordinates as they stand. Renumbering changes the number in place,
    // which keeps the entry's place.
    struct Member {
        mutable std::uint32_t number;
    };
    // PointLess for a pool read with -e; for one read without it, the exact
    // order its sort gave, whatever -e says later.
    struct MemberLess {
        using is_transparent = void;
        const std::vector<Point>* points;
        bool epsilon;
        const Point& at(const Member& m) const { return (*points)[m.number]; }
        const Point& at(const Point& p) const { return p; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            const Point& p = at(a);
            const Point& q = at(b);
            if (epsilon)
                return PointLess()(p, q);
            return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
        }
    };
    using OrderedSet = std::set<Member, MemberLess>;

    std::uint32_t takeOrdered(const Point& candidate, Point given, unsigned set);
    Renumbering sortByWeld();
    void buildOrderedSets(bool epsilon);
    Renumbering adoptOrder();
    bool followsLast(const Point& p) const;
    void weldInOrderRun();
    Renumbering mergeInOrderRuns();
    bool setsInExactOrder() const;
    void moveInExactOrder(const std::vector<bool>& moving, unsigned from, unsigned to,
                          const std::vector<std::uint32_t>& copied, std::vector<std::uint32_t>& copies,
                          Renumbering& renumbering);

    std::vector<std::uint32_t> setStart_;
    // While reading without -e: a weld index per set and the set of each
    // point.
    std::vector<WeldIndex> weld_;
    std::vector<std::uint8_t> readSet_;
    // With -e, the ordered sets that decide merging and order for the
    // object's life (the epsilon comparison is not transitive, so the
    // outcome depends on the order of insertions); otherwise built only for
    // an insertion after the read.
    std::vector<OrderedSet> ordered_;
    bool keepOrdered_ = false;
    // How takeInOrder has read: not at all, every point into runSet_ as
    // ordered runs starting at runStarts_ (none welded yet), or through
    // addPoint.
    enum class InOrderRun : std::uint8_t { none, ordered, welded };
    InOrderRun run_ = InOrderRun::none;
    unsigned runSet_ = 0;
    std::vector<std::uint32_t> runStarts_;
};

} // namespace trevla
