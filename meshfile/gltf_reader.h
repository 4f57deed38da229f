#pragma once

#include "core/object.h"

#include <memory>
#include <vector>

namespace trevla {

// Reads all of source.stream as a glTF 2.0 file: GLB when it starts with the
// magic "glTF", JSON otherwise (its buffers as data: URIs or as files inside
// the folder of source.path). Appends one Mesh per triangle primitive reached
// from the scene, placed by its node transformations; each mesh ends with its
// summary line. Reports and returns false on bad or unsupported input.
bool readGltf(InputSource& source, std::vector<std::unique_ptr<Object>>& objects);

} // namespace trevla
