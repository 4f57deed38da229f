#include "core/messages.h"
#include "core/settings.h"
#include "mesh/direction_index.h"
#include "mesh/mesh.h"

namespace trevla {
namespace {

// Marks a normal whose replacement is still to be found.
constexpr std::uint32_t wanted = 0xFFFFFFFEu;
// The most points indexed at a time: the index costs about 40 bytes a
// point, and a mesh with this many points needs more than that for its
// pool and triangles already.
constexpr std::uint32_t indexSize = 1u << 18;

} // namespace

void Mesh::optimizeNormalVectors() {
    if (!settings.transformations.empty()) {
        reportError("Sorry, can't optimize when using transformations (see documentation)\n");
        return;
    }
    printMessage("Optimizing...\n");
    {
        std::vector<std::uint32_t> replacement(pointCount(), noPoint);
        for (const Triangle& t : triangles)
            if (t.smooth())
                for (std::uint32_t normal : t.normals)
                    replacement[normal] = wanted;
        findReplacements(points, settings.optimizeTolerance, replacement, wanted, indexSize);
        for (Triangle& t : triangles)
            if (t.smooth())
                for (std::uint32_t& normal : t.normals)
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
