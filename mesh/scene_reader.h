#pragma once

#include "core/object.h"
#include "core/vector.h"
#include "pool/uv_pool.h"

namespace trevla {

class Parser;

// Reads one mesh after another from scene text (`mesh { … }` and `mesh2
// { … }` blocks, or with -m every triangle of the input as one mesh) and
// appends each to objects; a block that closed empty is no object, and the
// reading goes on behind it. False after a fault, reported where it was
// found; the meshes before it stay.
bool readSceneMeshes(InputSource& source, ObjectList& objects);

// Reads `count` bracketed vectors, with optional commas between them, into
// out. Reports and returns false on bad input.
bool readVectors(Parser& parser, Vector* out, unsigned count);

// Reads `count` bracketed texture coordinates "<u,v>" (a third value is
// passed over) as readVectors does.
bool readUvVectors(Parser& parser, Uv* out, unsigned count);

} // namespace trevla
