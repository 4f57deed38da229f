/*
 * Adds triangles to the point pool, with corners in set 0 and normals in set 1. It also renumbers
 * triangles after the pool is sorted, checks the pooling invariants and prints a summary.
 * smoothCount is kept in step with the smooth triangles, so flatCount is derived from it.
 */
#include "mesh/mesh.h"

#include "core/messages.h"

#include <algorithm>
#include <cassert>

namespace trevla {

Mesh::Mesh(bool extra) : PointGroup(2, 1), extraCompressed(extra) {}

const std::string& Mesh::typeName() const {
    static const std::string name = "mesh";
    return name;
}

bool Mesh::trianglesArePooled() const {
    // A number is pooled when it is below pointCount. A flat triangle's normals are not checked,
    // since they hold noPoint.
    auto isPooled = [&](std::uint32_t n) { return n < pointCount(); };
    return std::all_of(triangles.begin(), triangles.end(), [&](const Triangle& t) {
        return std::all_of(t.points.begin(), t.points.end(), isPooled) &&
               (!t.smooth() || std::all_of(t.normals.begin(), t.normals.end(), isPooled));
    });
}

bool Mesh::smoothCountAgrees() const {
    auto smooth = std::count_if(triangles.begin(), triangles.end(), [](const Triangle& t) { return t.smooth(); });
    return static_cast<std::uint32_t>(smooth) == smoothCount;
}

void Mesh::sortPool() {
    renumberTriangles(sortPoints());
}

void Mesh::addTriangle(const Vector* vectors, bool smooth) {
    const unsigned count = smooth ? 6 : 3;
    for (unsigned k = 0; k < count; ++k)
        prefetchPoint(vectors[k], smooth ? k % 2 : 0);
    Triangle t;
    for (unsigned k = 0; k < 3; ++k) {
        t.points[k] = addPoint(vectors[smooth ? 2 * k : k], 0);
        if (smooth)
            t.normals[k] = addPoint(vectors[2 * k + 1], 1);
    }
    triangles.append(t);
    if (smooth)
        ++smoothCount;
}

bool Mesh::hasFacesWithoutMaterial() const {
    if (!triangles.hasMaterials())
        return false;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const PointTriple materials = triangles.materials(i);
        // A noPoint among the three material numbers marks a corner without a material.
        if (std::find(materials.begin(), materials.end(), noPoint) != materials.end())
            return true;
    }
    return false;
}

void Mesh::renumberTriangles(const Renumbering& renumbering) {
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        for (std::uint32_t& corner : triangles.corners(i))
            corner = renumbering[corner];
        // Only smooth triangles are remapped, so flat ones keep noPoint as their normals instead
        // of indexing the renumbering with it.
        if (triangles.smooth(i))
            for (std::uint32_t& normal : triangles.normals(i))
                normal = renumbering[normal];
    }
}

void Mesh::printSummary() const {
    // Checked only when assertions are enabled.
    assert(trianglesArePooled() && smoothCountAgrees());
    if (triangles.empty()) {
        printMessage("Empty mesh block found\n");
        return;
    }
    printMessage("Found mesh with ");
    if (flatCount() != 0)
        printMessage("%u triangles", flatCount());
    if (smoothCount != 0)
        printMessage(flatCount() != 0 ? ", %u smooth triangles" : "%u smooth triangles", smoothCount);
    printMessage(" and %u points.\n", pointCount());
    if (degenerateCount != 0)
        printMessage("%u degenerate triangles ignored.\n", degenerateCount);
}

} // namespace trevla
