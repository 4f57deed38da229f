#include "mesh/direction_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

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

std::size_t DirectionIndex::slotOf(const Cell& cell) const {
    std::uint64_t h = static_cast<std::uint64_t>(cell.x) * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(cell.y) * 0xC2B2AE3D27D4EB4Full +
                      static_cast<std::uint64_t>(cell.z) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask)
        if (slots_[i].end == 0 || slots_[i].cell == cell)
            return i;
}

void DirectionIndex::buildCells() {
    std::vector<Cell> cells(directions_.size());
    for (std::uint32_t p = 0; p < directions_.size(); ++p)
        if (isFinite(directions_[p])) {
            cells[p] = cellOf(directions_[p]);
            byCell_.push_back(p);
        }
    std::sort(byCell_.begin(), byCell_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Cell &ca = cells[a], &cb = cells[b];
        if (ca.x != cb.x)
            return ca.x < cb.x;
        if (ca.y != cb.y)
            return ca.y < cb.y;
        if (ca.z != cb.z)
            return ca.z < cb.z;
        return a < b;
    });
    slots_.resize(std::bit_ceil(2 * byCell_.size() + 2));
    for (std::uint32_t i = 0; i < byCell_.size();) {
        std::uint32_t j = i;
        while (j < byCell_.size() && cells[byCell_[j]] == cells[byCell_[i]])
            ++j;
        slots_[slotOf(cells[byCell_[i]])] = {cells[byCell_[i]], i, j};
        i = j;
    }
}

std::uint32_t DirectionIndex::firstMatch(const Cell& cell, const Vector& a, std::uint32_t limit) const {
    const Slot& slot = slots_[slotOf(cell)];
    for (std::uint32_t i = slot.begin; i < slot.end && byCell_[i] < limit; ++i)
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
