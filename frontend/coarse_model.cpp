#include "frontend/coarse_model.h"

#include "frontend/view_normal.h"

#include <algorithm>
#include <cmath>

namespace didodadud {
namespace {

// Cubes along one side of the grid; keys keep 21 bits per axis.
constexpr double coarsestGrid = 2.0;
constexpr double finestGrid = 1 << 20;
constexpr double firstGrid = 256.0;
constexpr int gridTries = 4;

// A grid of side cubes over the cube of the model's sphere.
class Grid {
  public:
    Grid(double radius, double side)
        : radius_(radius > 0.0 ? radius : 1.0), side_(side), cube_(2.0 * radius_ / side) {}

    std::uint64_t key(const ViewVertex& v) const {
        return index(v.position[0]) | index(v.position[1]) << 21 | index(v.position[2]) << 42;
    }
    trevla::Vector centre(std::uint64_t key) const {
        return {middle(key & mask), middle(key >> 21 & mask), middle(key >> 42 & mask)};
    }

  private:
    static constexpr std::uint64_t mask = (1u << 21) - 1;
    std::uint64_t index(float coordinate) const {
        const double i = std::floor((coordinate + radius_) / cube_);
        return static_cast<std::uint64_t>(std::clamp(i, 0.0, side_ - 1.0));
    }
    double middle(std::uint64_t index) const { return -radius_ + (index + 0.5) * cube_; }

    double radius_;
    double side_;
    double cube_;
};

// A kept triangle by the cubes of its corners, in increasing order, and the
// part it belongs to.
struct CubeTriangle {
    std::uint64_t cubes[3];
    std::uint32_t part;
    auto tie() const { return std::tie(part, cubes[0], cubes[1], cubes[2]); }
    bool operator<(const CubeTriangle& other) const { return tie() < other.tie(); }
    bool operator==(const CubeTriangle& other) const { return tie() == other.tie(); }
};

bool spansThreeCubes(const std::uint64_t (&k)[3]) {
    return k[0] != k[1] && k[1] != k[2] && k[0] != k[2];
}

// Calls take(part, keys) for every triangle whose corners fall in three cubes.
template <typename Take> void forEachKept(const ViewModel& full, const Grid& grid, Take take) {
    for (std::uint32_t part = 0; part < full.parts.size(); ++part) {
        const ViewPart& p = full.parts[part];
        for (std::uint32_t v = p.first; v < p.first + p.count; v += 3) {
            std::uint64_t k[3] = {grid.key(full.vertices[v]), grid.key(full.vertices[v + 1]),
                                  grid.key(full.vertices[v + 2])};
            if (spansThreeCubes(k))
                take(part, k);
        }
    }
}

std::uint64_t keptCount(const ViewModel& full, double side) {
    std::uint64_t count = 0;
    forEachKept(full, Grid(full.radius, side), [&count](std::uint32_t, const std::uint64_t(&)[3]) { ++count; });
    return count;
}

// The kept triangles grow about as the square of the grid's side, so each
// try scales the side by the square root of how far its count was off; the
// last try that stayed within the limit wins.
double gridSide(const ViewModel& full, std::uint64_t mostTriangles) {
    double side = firstGrid, chosen = coarsestGrid;
    for (int attempt = 0; attempt < gridTries; ++attempt) {
        const std::uint64_t kept = keptCount(full, side);
        if (kept <= mostTriangles)
            chosen = std::max(chosen, side);
        const double scale = 0.95 * std::sqrt(double(mostTriangles) / double(std::max<std::uint64_t>(kept, 1)));
        side = std::clamp(std::floor(side * scale), coarsestGrid, finestGrid);
    }
    return chosen;
}

std::vector<CubeTriangle> keptTriangles(const ViewModel& full, const Grid& grid) {
    std::vector<CubeTriangle> kept;
    forEachKept(full, grid, [&kept](std::uint32_t part, const std::uint64_t(&k)[3]) {
        CubeTriangle t{{k[0], k[1], k[2]}, part};
        std::sort(std::begin(t.cubes), std::end(t.cubes));
        kept.push_back(t);
    });
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

void addTriangle(ViewModel& coarse, const Grid& grid, const CubeTriangle& t) {
    const trevla::Vector a = grid.centre(t.cubes[0]), b = grid.centre(t.cubes[1]), c = grid.centre(t.cubes[2]);
    const std::array<std::int8_t, 4> normal = packNormal(faceNormal(a, b, c));
    for (const trevla::Vector& p : {a, b, c})
        coarse.vertices.push_back(
            {{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}, normal});
}

} // namespace

ViewModel coarseModel(const ViewModel& full, std::uint64_t mostTriangles) {
    ViewModel coarse;
    coarse.counts = full.counts;
    coarse.centre = full.centre;
    coarse.radius = full.radius;
    const Grid grid(full.radius, gridSide(full, mostTriangles));
    const std::vector<CubeTriangle> kept = keptTriangles(full, grid);
    coarse.vertices.reserve(3 * kept.size());
    for (const CubeTriangle& t : kept) {
        const std::uint32_t object = full.parts[t.part].object;
        if (coarse.parts.empty() || coarse.parts.back().object != object)
            coarse.parts.push_back({static_cast<std::uint32_t>(coarse.vertices.size()), 0, object});
        addTriangle(coarse, grid, t);
        coarse.parts.back().count += 3;
    }
    return coarse;
}

} // namespace didodadud
