#pragma once

#include "mesh/mesh.h"

#include <cstdint>
#include <vector>

namespace trevla {

// Gives the flat triangles of a mesh still being read (its points in
// arrival order) vertex normals. A corner's normal is the unit-length sum of
// the face normals of the triangles around its point, each weighted by that
// triangle's angle at the point, counting only triangles whose face normal
// lies within `degrees` of the triangle's own and, when `groups` is given
// (a smoothing group per triangle), only triangles of its group; group 0
// stays flat. Zero-area triangles stay flat, and so does a triangle with a
// corner whose sum is zero, or whose contributing triangles all share its
// face normal. Smooth triangles keep their normals. The new normals are
// pooled in set 1. Triangles are taken in order, so the result is the same
// on every run.
void smoothFlatTriangles(Mesh& mesh, double degrees, const std::vector<std::uint32_t>* groups);

} // namespace trevla
