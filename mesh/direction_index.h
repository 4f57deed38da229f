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
// whose direction matches the normal's. The directions sit in a tree of boxes, each knowing the
// earliest walk position below it, so a query passes over every box that
// lies outside the tolerance or holds nothing earlier than the best found
// so far, and takes a box that lies wholly inside the tolerance at once.
class DirectionIndex {
  public:
    // Indexes the directions of the points, walked in order of number.
    DirectionIndex(const std::vector<Point>& points, double tolerance);

    // The number of the replacement for point `normal`, or noPoint.
    std::uint32_t findReplacement(std::uint32_t normal) const;

  private:
    struct Box {
        Vector low, high;
        std::uint32_t earliest;   // smallest walk position inside
        std::uint32_t begin, end; // the positions in order_
        std::uint32_t first = 0;  // the children, first and first + 1; 0 for a leaf
    };

    void buildBoxes();
    void splitBox(std::uint32_t box);
    std::uint32_t earliestMatch(std::uint32_t box, const Vector& a, std::uint32_t limit) const;
    std::uint32_t scanLeaf(const Box& box, const Vector& a, std::uint32_t limit) const;

    std::vector<Vector> directions_;
    std::vector<std::uint32_t> order_; // finite positions, grouped by box
    std::vector<Box> boxes_;
    double tolerance_;
};

} // namespace trevla
