#include "core/messages.h"
#include "core/settings.h"
#include "mesh/direction_index.h"
#include "mesh/mesh.h"

namespace trevla {
namespace {

// Marks a replacement not yet looked up.
constexpr std::uint32_t unknown = 0xFFFFFFFEu;

} // namespace

void Mesh::optimizeNormalVectors() {
    if (!settings.transformations.empty()) {
        reportError("Sorry, can't optimize when using transformations (see documentation)\n");
        return;
    }
    printMessage("Optimizing...\n");
    {
        DirectionIndex directions(points, settings.optimizeTolerance);
        // The pool does not change while normals are replaced, so each pooled
        // point needs its replacement looked up once.
        std::vector<std::uint32_t> replacement(pointCount(), unknown);
        for (std::size_t i = 0; i < triangles.size(); ++i)
            if (triangles.smooth(i))
                for (std::uint32_t& normal : triangles.normals(i)) {
                    std::uint32_t& r = replacement[normal];
                    if (r == unknown)
                        r = directions.findReplacement(normal);
                    if (r != noPoint)
                        normal = r;
                }
    }
    unsigned removed = removeUnusedPoints();
    if (removed != 0)
        printMessage("%u points removed.\n", removed);
    else
        printMessage("No points could be removed.\n");
}

unsigned Mesh::removeUnusedPoints() {
    std::vector<bool> used(pointCount(), false);
    for (const Triangle& t : triangles) {
        for (std::uint32_t corner : t.points)
            used[corner] = true;
        if (t.smooth())
            for (std::uint32_t normal : t.normals)
                used[normal] = true;
    }
    std::uint32_t before = pointCount();
    renumberTriangles(keepPoints(used));
    return before - pointCount();
}

} // namespace trevla
