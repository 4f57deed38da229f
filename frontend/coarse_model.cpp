#include "frontend/coarse_model.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace didodadud {
namespace {

// Cubes along one side of the grid; keys keep 21 bits per axis.
constexpr double coarsestGrid = 2.0;
constexpr double finestGrid = 1 << 20;
constexpr double firstGrid = 256.0;
constexpr int gridTries = 4;
constexpr std::uint64_t sampledTriangles = 1 << 16;

// A grid of side cubes over the cube of the model's sphere.
class Grid {
  public:
    Grid(double radius, double side) : radius_(seenRadius(radius)), side_(side), cube_(2.0 * radius_ / side) {}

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

// Calls take(part, keys) for every `stride`th triangle of each part whose
// corners fall in three cubes.
template <typename Take> void forEachKept(const ViewModel& full, const Grid& grid, std::uint32_t stride, Take take) {
    for (std::uint32_t part = 0; part < full.parts.size(); ++part) {
        const ViewPart& p = full.parts[part];
        for (std::uint32_t i = p.first; i < p.first + p.count; i += 3 * stride) {
            const std::uint32_t* t = &full.indices[i];
            std::uint64_t k[3] = {grid.key(full.vertices[t[0]]), grid.key(full.vertices[t[1]]),
                                  grid.key(full.vertices[t[2]])};
            if (spansThreeCubes(k))
                take(part, k);
        }
    }
}

// About how many triangles a grid of `side` keeps, before the repeats go,
// from a sample of `stride`th triangles.
std::uint64_t keptCount(const ViewModel& full, double side, std::uint32_t stride) {
    std::uint64_t count = 0;
    forEachKept(full, Grid(full.radius, side), stride, [&count](std::uint32_t, const std::uint64_t(&)[3]) { ++count; });
    return count * stride;
}

// The kept triangles grow about as the square of the grid's side, so each
// try scales the side by the square root of how far its count was off; the
// largest side that stayed within the limit wins. The tries count a sample
// of the triangles, enough to tell the side.
double gridSide(const ViewModel& full, std::uint64_t mostTriangles) {
    const auto stride =
        static_cast<std::uint32_t>(std::max<std::uint64_t>(1, full.drawnTriangles() / sampledTriangles));
    double side = firstGrid, chosen = coarsestGrid;
    for (int attempt = 0; attempt < gridTries; ++attempt) {
        const std::uint64_t kept = keptCount(full, side, stride);
        if (kept <= mostTriangles)
            chosen = std::max(chosen, side);
        const double scale = 0.95 * std::sqrt(double(mostTriangles) / double(std::max<std::uint64_t>(kept, 1)));
        side = std::clamp(std::floor(side * scale), coarsestGrid, finestGrid);
    }
    return chosen;
}

std::vector<CubeTriangle> keptTriangles(const ViewModel& full, const Grid& grid) {
    std::vector<CubeTriangle> kept;
    forEachKept(full, grid, 1, [&kept](std::uint32_t part, const std::uint64_t(&k)[3]) {
        CubeTriangle t{{k[0], k[1], k[2]}, part};
        std::sort(std::begin(t.cubes), std::end(t.cubes));
        kept.push_back(t);
    });
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

// The cubes the kept triangles join, each once, in increasing order.
std::vector<std::uint64_t> usedCubes(const std::vector<CubeTriangle>& kept) {
    std::vector<std::uint64_t> cubes;
    cubes.reserve(3 * kept.size());
    for (const CubeTriangle& t : kept)
        cubes.insert(cubes.end(), std::begin(t.cubes), std::end(t.cubes));
    std::sort(cubes.begin(), cubes.end());
    cubes.erase(std::unique(cubes.begin(), cubes.end()), cubes.end());
    return cubes;
}

std::uint32_t numberOf(const std::vector<std::uint64_t>& cubes, std::uint64_t cube) {
    return static_cast<std::uint32_t>(std::lower_bound(cubes.begin(), cubes.end(), cube) - cubes.begin());
}

} // namespace

ViewModel coarseModel(const ViewModel& full, std::uint64_t mostTriangles) {
    ViewModel coarse;
    coarse.counts = full.counts;
    coarse.centre = full.centre;
    coarse.radius = full.radius;
    const Grid grid(full.radius, gridSide(full, mostTriangles));
    const std::vector<CubeTriangle> kept = keptTriangles(full, grid);
    const std::vector<std::uint64_t> cubes = usedCubes(kept);
    coarse.vertices.reserve(cubes.size());
    for (const std::uint64_t cube : cubes) {
        const trevla::Vector p = grid.centre(cube);
        coarse.vertices.push_back({{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}, {}});
    }
    coarse.indices.reserve(3 * kept.size());
    for (const CubeTriangle& t : kept) {
        const std::uint32_t object = full.parts[t.part].object;
        if (coarse.parts.empty() || coarse.parts.back().object != object)
            coarse.parts.push_back({static_cast<std::uint32_t>(coarse.indices.size()), 0, object});
        for (const std::uint64_t cube : t.cubes)
            coarse.indices.push_back(numberOf(cubes, cube));
        coarse.parts.back().count += 3;
    }
    return coarse;
}

} // namespace didodadud
