/*
 * Sets up the patch set's single point set, which has no normal set, and holds the steps both
 * readers end with once their patches are in.
 */
#include "patches/bpatches.h"

#include "core/messages.h"

namespace trevla {

BPatches::BPatches() : PointGroup(1, noSet) {}

const std::string& BPatches::typeName() const {
    static const std::string name = "bicubic patch";
    return name;
}

void BPatches::sortPool() {
    // sortPoints may move pooled points, so each control point number is mapped to its point's new
    // place.
    Renumbering renumbering = sortPoints();
    for (Patch& patch : patches)
        for (std::uint32_t& point : patch.controlPoints)
            point = renumbering[point];
}

void BPatches::printSummary() {
    printMessage("Found %u bicubic patches and %u points.\n", static_cast<unsigned>(patches.size()), pointCount());
}

} // namespace trevla
