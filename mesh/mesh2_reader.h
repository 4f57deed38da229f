#pragma once

#include "core/input_source.h"
#include "mesh/mesh_builder.h"

namespace trevla {

// Reads the body of a mesh2 block, from its opening brace to its closing
// one, and hands every face to the builder's mesh. False after a fault,
// reported with its line.
bool readMesh2Block(InputSource& source, MeshBuilder& builder);

} // namespace trevla
