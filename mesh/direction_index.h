#pragma once

#include "pool/point_group.h"

#include <cstdint>
#include <vector>

namespace trevla {

// The direction of a point scaled to length 10 (a zero vector stays zero):
// the form in which normal vectors are compared.
Vector comparisonDirection(const Point& p);

// Whether two comparison directions agree within the tolerance on every
// coordinate; a difference equal to the tolerance still agrees.
bool directionsMatch(const Vector& a, const Vector& b, double tolerance);

// Finds, for a normal vector, the first pooled point in walk order (the
// pool's numbers: set 0 in its order, then set 1 up to the normal itself)
// whose direction matches the normal's. The directions sit in a grid of cells at least twice the
// tolerance wide, so a query looks at no more than eight cells and, in
// each, only at points earlier than the best found so far.
class DirectionIndex {
  public:
    // Indexes the directions of the points, walked in order of number.
    DirectionIndex(const std::vector<Point>& points, double tolerance);

    // The number of the replacement for point `normal`, or noPoint.
    std::uint32_t findReplacement(std::uint32_t normal) const;

  private:
    struct Cell {
        std::int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    Cell cellOf(const Vector& v) const;
    Cell cellOfRun(std::uint32_t run) const { return cellOf(directions_[byCell_[runStart_[run]]]); }
    std::size_t slotOf(const Cell& cell) const;
    void buildCells();
    // The smallest position before `limit` in one cell whose direction
    // matches `a`; limit itself when there is none.
    std::uint32_t firstMatch(const Cell& cell, const Vector& a, std::uint32_t limit) const;

    std::vector<Vector> directions_;
    std::vector<std::uint32_t> byCell_; // finite positions, ordered by cell, then position
    // Runs of byCell_ in one cell: run r is byCell_[runStart_[r]] up to
    // byCell_[runStart_[r + 1]].
    std::vector<std::uint32_t> runStart_;
    // The hash of the cells: run number plus 1, or 0 for an empty slot.
    std::vector<std::uint32_t> slots_;
    double tolerance_;
    double reach_;
    double cellWidth_;
};

} // namespace trevla
