#pragma once

#include "core/object.h"

#include <memory>
#include <vector>

namespace trevla {

// Reads an OFF file as one mesh: the header OFF (or NOFF, whose vertices
// carry normals that make the faces smooth), the vertex and face counts,
// the vertices, then the faces as polygons fanned from their first corner;
// anything after a face's corners (a colour) is passed over, and so is text
// after '#'. The mesh is appended to objects with its summary line. Returns
// false after reporting a fault with its line.
bool readOff(InputSource& source, std::vector<std::unique_ptr<Object>>& objects);

} // namespace trevla
