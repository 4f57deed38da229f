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

// Finds, among a range of pooled points, the first in walk order (the
// pool's numbers) whose direction matches a given one. The directions sit
// in a tree of boxes, each knowing the earliest number below it, so a query
// passes over every box that lies outside the tolerance or holds nothing
// earlier than the best found so far, and takes a box that lies wholly
// inside the tolerance at once.
class DirectionIndex {
  public:
    explicit DirectionIndex(double tolerance) : tolerance_(tolerance) {}

    // Indexes the directions of points[begin, end) in place of the range
    // indexed before; the storage is kept for the next range.
    void index(const std::vector<Point>& points, std::uint32_t begin, std::uint32_t end);

    // The smallest indexed number below `limit` whose direction matches the
    // direction `a`, or noPoint.
    std::uint32_t earliestMatch(const Vector& a, std::uint32_t limit) const;

  private:
    struct Entry {
        Vector direction;
        std::uint32_t number;
    };
    struct Box {
        Vector low, high;
        std::uint32_t earliest;   // smallest number inside
        std::uint32_t begin, end; // the positions in entries_
        std::uint32_t first = 0;  // the children, first and first + 1; 0 for a leaf
    };

    void splitBox(std::uint32_t box);
    std::uint32_t divide(const Box& box, int axis);
    std::uint32_t searchBox(std::uint32_t box, const Vector& a, std::uint32_t limit) const;
    std::uint32_t scanLeaf(const Box& box, const Vector& a, std::uint32_t limit) const;

    std::vector<Entry> entries_; // finite directions, grouped by box
    std::vector<Box> boxes_;
    double tolerance_;
};

// For every entry of `replacement` that holds `wanted` (its index is a
// point number), the number of the first point in walk order before it
// whose direction matches its own, or noPoint; other entries stay as they
// are. At most `indexSize` points are indexed at a time: the pool is
// searched in ranges of that many, in order, so the first range holding a
// match holds the earliest.
void findReplacements(const std::vector<Point>& points, double tolerance, std::vector<std::uint32_t>& replacement,
                      std::uint32_t wanted, std::uint32_t indexSize);

} // namespace trevla
