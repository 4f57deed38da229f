#pragma once

#include "core/object.h"

#include <memory>
#include <vector>

namespace trevla {

// Reads a PLY file (ascii, binary_little_endian or binary_big_endian) as one
// mesh: the `vertex` element's x, y, z (and nx, ny, nz, which make the faces
// smooth), the `face` element's vertex_indices (or vertex_index) lists as
// fans. Every other element and property is passed over by its declared
// type. The mesh is appended to objects with its summary line. Returns false
// after reporting a fault with its line (header, ascii) or byte offset.
bool readPly(InputSource& source, std::vector<std::unique_ptr<Object>>& objects);

} // namespace trevla
