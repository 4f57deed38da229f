#pragma once

#include <tiny_gltf.h>

#include <string>

namespace trevla {

// A loaded glTF model and the name its messages give the input.
struct GltfFile {
    tinygltf::Model model;
    std::string name;
};

} // namespace trevla
