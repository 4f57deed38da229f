#include "mesh/mesh.h"

#include "core/messages.h"

namespace trevla {

Mesh::Mesh(bool extra) : PointGroup(2, 1), extraCompressed(extra) {
    triangles.reserve(1000);
}

const std::string& Mesh::typeName() const {
    static const std::string name = "mesh";
    return name;
}

void Mesh::printSummary() {
    if (triangles.empty()) {
        printMessage("Empty mesh block found\n");
        return;
    }
    printMessage("Found mesh with ");
    if (flatCount() != 0)
        printMessage("%u triangles", flatCount());
    if (smoothCount != 0)
        printMessage(flatCount() != 0 ? ", %u smooth triangles" : "%u smooth triangles", smoothCount);
    printMessage(" and %u points.\n", pointCount);
    if (degenerateCount != 0)
        printMessage("%u degenerate triangles ignored.\n", degenerateCount);
}

} // namespace trevla
