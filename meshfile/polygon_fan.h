#pragma once

#include "mesh/mesh.h"

namespace trevla {

// Takes a polygon of `count` corners (3 or more) into the mesh as a fan of
// triangles from its first corner: (0, 1, 2), (0, 2, 3), … `corner(k,
// position, normal)` gives corner k; the normal is used only when smooth.
// Every triangle is rounded with -r before the mesh takes it.
template <typename CornerOf> void takePolygon(Mesh& mesh, unsigned count, bool smooth, CornerOf corner) {
    const unsigned size = smooth ? 6 : 3;
    const unsigned step = smooth ? 2 : 1;
    Vector vectors[6];
    Vector unused;
    for (unsigned i = 1; i + 1 < count; ++i) {
        const unsigned picks[3] = {0, i, i + 1};
        for (unsigned k = 0; k < 3; ++k)
            corner(picks[k], vectors[k * step], smooth ? vectors[k * step + 1] : unused);
        roundVectors(vectors, size);
        mesh.takeTriangle(vectors, smooth);
    }
}

// takePolygon for corners given as vertex numbers into positions and, when
// smooth, into normals (one normal per vertex); every number must be valid.
inline void takeIndexedPolygon(Mesh& mesh, const std::vector<std::size_t>& corners,
                               const std::vector<Vector>& positions, const std::vector<Vector>& normals, bool smooth) {
    takePolygon(mesh, static_cast<unsigned>(corners.size()), smooth, [&](unsigned k, Vector& position, Vector& normal) {
        position = positions[corners[k]];
        if (smooth)
            normal = normals[corners[k]];
    });
}

} // namespace trevla
