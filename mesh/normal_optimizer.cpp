#include "core/messages.h"
#include "core/settings.h"
#include "mesh/direction_index.h"
#include "mesh/mesh.h"

namespace trevla {

void Mesh::optimizeNormalVectors() {
    if (!settings.transformations.empty()) {
        reportError("Sorry, can't optimize when using transformations (see documentation)\n");
        return;
    }
    printMessage("Optimizing...\n");
    DirectionIndex directions(sets, settings.optimizeTolerance);
    // The pool does not change while normals are replaced, so each pooled
    // point needs its replacement looked up once.
    std::vector<Point*> replacement(pointCount, nullptr);
    std::vector<bool> known(pointCount, false);
    for (Triangle& t : triangles)
        if (t.smooth)
            for (Point*& normal : t.normals) {
                std::uint32_t position = normal->index;
                if (!known[position]) {
                    replacement[position] = directions.findReplacement(normal);
                    known[position] = true;
                }
                if (replacement[position])
                    normal = replacement[position];
            }
    unsigned removed = removeUnusedPoints(directions.points());
    if (removed != 0)
        printMessage("%u points removed.\n", removed);
    else
        printMessage("No points could be removed.\n");
}

unsigned Mesh::removeUnusedPoints(const std::vector<Point*>& pooled) {
    for (Point* point : pooled)
        point->index = 0;
    for (const Triangle& t : triangles) {
        for (Point* corner : t.points)
            corner->index = 1;
        if (t.smooth)
            for (Point* normal : t.normals)
                normal->index = 1;
    }
    return removeMarked(0);
}

} // namespace trevla
