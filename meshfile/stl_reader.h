#pragma once

#include "core/object.h"

#include <memory>
#include <vector>

namespace trevla {

// Reads an STL file. A file whose size is 84 bytes plus 50 for every
// triangle its header counts is binary, whatever its first word: one mesh.
// Any other file is ASCII, `solid … endsolid`, one mesh per solid. Facet
// normals belong to faces, so every triangle is flat. Meshes are appended to
// objects with their summary lines. Returns false after reporting a fault
// with its byte offset (binary) or line (ASCII).
bool readStl(InputSource& source, std::vector<std::unique_ptr<Object>>& objects);

} // namespace trevla
