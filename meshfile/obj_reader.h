#pragma once

#include "core/object.h"

#include <memory>
#include <vector>

namespace trevla {

// Reads a Wavefront OBJ file: `v`, `vn` and `f` (corners v, v/vt, v//vn,
// v/vt/vn, negative indices counting back from the last vertex), polygons as
// fans, a face whose every corner has a normal as a smooth triangle. Every
// `o` starts a new mesh, appended to objects with its summary line; a mesh
// without faces is left out. Other statements are passed over. Returns false
// after reporting a fault with its line.
bool readObj(InputSource& source, std::vector<std::unique_ptr<Object>>& objects);

} // namespace trevla
