#include "mesh/direction_index.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace trevla {
namespace {

constexpr double comparisonLength = 10.0;
// Cells never get narrower than this, so that cell numbers stay small and
// exact for directions of length 10.
constexpr double narrowestCell = 1e-8;

bool isFinite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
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

// The search reaches a little beyond the tolerance, so that no rounding in
// the cell arithmetic can hide a match.
DirectionIndex::DirectionIndex(const std::vector<Point>& points, double tolerance)
    : tolerance_(tolerance), reach_(tolerance * (1.0 + 1.0 / 65536)), cellWidth_(std::max(2 * reach_, narrowestCell)) {
    directions_.reserve(points.size());
    for (const Point& p : points)
        directions_.push_back(comparisonDirection(p));
    if (tolerance_ >= 0)
        buildCells();
}

DirectionIndex::Cell DirectionIndex::cellOf(const Vector& v) const {
    return {static_cast<std::int64_t>(std::floor(v.x / cellWidth_)),
            static_cast<std::int64_t>(std::floor(v.y / cellWidth_)),
            static_cast<std::int64_t>(std::floor(v.z / cellWidth_))};
}

// The slot of a cell: the one holding its run, or the empty one where it
// would go.
std::size_t DirectionIndex::slotOf(const Cell& cell) const {
    std::uint64_t h = static_cast<std::uint64_t>(cell.x) * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(cell.y) * 0xC2B2AE3D27D4EB4Full +
                      static_cast<std::uint64_t>(cell.z) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask)
        if (slots_[i] == 0 || cellOfRun(slots_[i] - 1) == cell)
            return i;
}

// A finite direction has coordinates of at most 10 and cells at least 1e-8
// wide, so its cell numbers fit 32 bits.
void DirectionIndex::buildCells() {
    struct SmallCell {
        std::int32_t x, y, z;
        bool operator==(const SmallCell&) const = default;
    };
    std::vector<SmallCell> cells(directions_.size());
    for (std::uint32_t p = 0; p < directions_.size(); ++p)
        if (isFinite(directions_[p])) {
            Cell c = cellOf(directions_[p]);
            assert(std::max({std::llabs(c.x), std::llabs(c.y), std::llabs(c.z)}) < 0x7FFFFFFF);
            cells[p] = {static_cast<std::int32_t>(c.x), static_cast<std::int32_t>(c.y), static_cast<std::int32_t>(c.z)};
            byCell_.push_back(p);
        }
    std::sort(byCell_.begin(), byCell_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const SmallCell &ca = cells[a], &cb = cells[b];
        if (ca.x != cb.x)
            return ca.x < cb.x;
        if (ca.y != cb.y)
            return ca.y < cb.y;
        if (ca.z != cb.z)
            return ca.z < cb.z;
        return a < b;
    });
    for (std::uint32_t i = 0; i < byCell_.size(); ++i)
        if (i == 0 || !(cells[byCell_[i]] == cells[byCell_[i - 1]]))
            runStart_.push_back(i);
    std::uint32_t runs = static_cast<std::uint32_t>(runStart_.size());
    runStart_.push_back(static_cast<std::uint32_t>(byCell_.size()));
    slots_.assign(std::bit_ceil(2 * std::size_t(runs) + 2), 0);
    for (std::uint32_t r = 0; r < runs; ++r)
        slots_[slotOf(cellOfRun(r))] = r + 1;
}

std::uint32_t DirectionIndex::firstMatch(const Cell& cell, const Vector& a, std::uint32_t limit) const {
    std::uint32_t run = slots_[slotOf(cell)];
    if (run == 0)
        return limit;
    for (std::uint32_t i = runStart_[run - 1]; i < runStart_[run] && byCell_[i] < limit; ++i)
        if (directionsMatch(directions_[byCell_[i]], a, tolerance_))
            return byCell_[i];
    return limit;
}

std::uint32_t DirectionIndex::findReplacement(std::uint32_t normal) const {
    const std::uint32_t position = normal;
    const Vector& a = directions_[position];
    if (slots_.empty() || !isFinite(a))
        return PointGroup::noPoint;
    Cell low = cellOf({a.x - reach_, a.y - reach_, a.z - reach_});
    Cell high = cellOf({a.x + reach_, a.y + reach_, a.z + reach_});
    std::uint32_t best = position;
    for (std::int64_t x = low.x; x <= high.x; ++x)
        for (std::int64_t y = low.y; y <= high.y; ++y)
            for (std::int64_t z = low.z; z <= high.z; ++z)
                best = firstMatch({x, y, z}, a, best);
    return best < position ? best : PointGroup::noPoint;
}

} // namespace trevla
