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

// Finds, for a normal vector, the first pooled point in walk order (set 0 in
// its order, then set 1 up to the normal itself) whose direction matches
// the normal's. The directions sit in a grid of cells at least twice the
// tolerance wide, so a query looks at no more than eight cells and, in
// each, only at points earlier than the best found so far.
class DirectionIndex {
  public:
    // Numbers every pooled point with its walk position (in Point::index).
    DirectionIndex(const std::vector<PointGroup::PointSet>& sets, double tolerance);

    // The replacement for a pooled point, or null.
    Point* findReplacement(const Point* normal) const;
    // Every pooled point, in walk order.
    const std::vector<Point*>& points() const { return points_; }

  private:
    struct Cell {
        std::int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    struct Slot {
        Cell cell;
        std::uint32_t begin = 0, end = 0; // 0, 0 marks an empty slot
    };

    Cell cellOf(const Vector& v) const;
    std::size_t slotOf(const Cell& cell) const;
    void buildCells();
    // The smallest position before `limit` in one cell whose direction
    // matches `a`; limit itself when there is none.
    std::uint32_t firstMatch(const Cell& cell, const Vector& a, std::uint32_t limit) const;

    std::vector<Point*> points_;
    std::vector<Vector> directions_;
    std::vector<std::uint32_t> byCell_; // finite positions, ordered by cell, then position
    std::vector<Slot> slots_;
    double tolerance_;
    double reach_;
    double cellWidth_;
};

} // namespace trevla
