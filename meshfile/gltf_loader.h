#pragma once

#include "meshfile/gltf_file.h"
#include "core/object.h"

namespace trevla {

// The name messages give the input: its path, or "standard input".
std::string gltfInputName(const InputSource& source);

// Reads all of source.stream into file.model through tinygltf: GLB when the
// input starts with "glTF", JSON otherwise. Images are never decoded, and
// buffer files are read only inside the input's folder (BufferFiles).
// Reports the reason and returns false when the input cannot be loaded.
bool loadGltfModel(InputSource& source, GltfFile& file);

} // namespace trevla
