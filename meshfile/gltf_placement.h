#pragma once

#include "meshfile/gltf_file.h"
#include "meshfile/gltf_transform.h"

#include <vector>

namespace trevla {

// One mesh as the scene places it: the mesh's number and the node
// transformations composed from the root down.
struct Placement {
    int mesh = -1;
    Matrix4 matrix = identityMatrix();
};

// The meshes reached from the file's scene (the default scene, else the
// first), node by node in depth-first order; or, in a file without scenes,
// every mesh once, untransformed. Reports and returns false on a reference to
// nothing, a node tree with a cycle or a node with two parents, or a node
// transformation of the wrong length.
bool collectPlacements(const GltfFile& file, std::vector<Placement>& placements);

} // namespace trevla
