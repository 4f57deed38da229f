#pragma once

#include "mesh/mesh_builder.h"
#include "sqz/record_reader.h"

namespace trevla {

// Reads the body of an SQZ1 record, or of an SQZ3 record when
// extraCompressed, from the token after its header's comma up to its last
// value, and nothing more: the point block, the counts and the triangles,
// into a mesh of the builder, which it finishes as an SQZ record. False,
// reported, on bad input.
bool readSqzMesh(RecordReader& reader, MeshBuilder& builder, bool extraCompressed);

} // namespace trevla
