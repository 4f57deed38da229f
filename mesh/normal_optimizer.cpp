#include "core/messages.h"
#include "core/settings.h"
#include "mesh/direction_index.h"
#include "mesh/mesh.h"

#include <algorithm>

namespace trevla {
namespace {

// Marks a normal whose replacement is still to be found.
constexpr std::uint32_t wanted = 0xFFFFFFFEu;
// The points indexed at a time, at least: the index takes up to 48 bytes a
// point, and larger ranges gain nothing at this size: once the index
// outgrows the caches, a query costs more than the extra ranges save. A
// pool of more than four times this many is searched in quarters, so that
// each normal is looked up in at most four ranges.
constexpr std::uint32_t leastIndexSize = 1u << 18;

} // namespace

void Mesh::optimizeNormalVectors() {
    if (!settings.transformations.empty()) {
        reportError("Sorry, can't optimize when using transformations (see documentation)\n");
        return;
    }
    printMessage("Optimizing...\n");
    {
        std::vector<std::uint32_t> replacement(pointCount(), noPoint);
        for (std::size_t i = 0; i < triangles.size(); ++i)
            if (triangles.smooth(i))
                for (std::uint32_t normal : triangles.normals(i))
                    replacement[normal] = wanted;
        std::uint32_t indexSize = std::max(leastIndexSize, pointCount() / 4 + 1);
        findReplacements(points, settings.optimizeTolerance, replacement, wanted, indexSize);
        for (std::size_t i = 0; i < triangles.size(); ++i)
            if (triangles.smooth(i))
                for (std::uint32_t& normal : triangles.normals(i))
                    if (replacement[normal] != noPoint)
                        normal = replacement[normal];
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
